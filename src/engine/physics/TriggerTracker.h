#pragma once

#include "engine/physics/Collider.h"

namespace engine::physics {

/// Knows which colliders are inside which triggers, and sends the callbacks. Only colliders that have changed are
/// tested again.
class TriggerTracker {
public:
    TriggerTracker();

    void Retest(ColliderProxy& collider);
    void Forget(ColliderProxy& collider);

    /// Sends every exit and then every enter and stay, each in the order in which the colliders were created.
    void Report();

private:
    struct Pair {
        std::pair<int, int> ids;  ///< Rising.
        Ref<Collider> first, second;

        bool operator<(const Pair& other) const { return ids < other.ids; }
    };

    void UpdateOverlaps();
    void FindOverlapsOf(ColliderProxy& collider);

    std::vector<ColliderProxy*> untested;
    /// All sorted. An object may change its layer unannounced, so `overlaps` disregards layers.
    std::vector<Pair> overlaps, reported, reportedBefore;
};

}  // namespace engine::physics
