#pragma once

#include "engine/scene/SceneObject.h"

/// The component that stands nearest to `point`, the first of equals; empty if there is none.
template <class T> engine::Ref<T> Nearest(const std::vector<engine::Ref<T>>& candidates, engine::Vector3 point) {
    engine::Ref<T> best;
    float nearest = engine::Math::Infinity;
    for (const engine::Ref<T> candidate : candidates) {
        if (!candidate) continue;
        const float distanceSquared = DistanceSquared(candidate->GetTransform().Position(), point);
        if (distanceSquared < nearest) nearest = distanceSquared, best = candidate;
    }
    return best;
}
