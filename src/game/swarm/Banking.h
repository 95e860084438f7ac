#pragma once

#include "core/extensions/VectorExt.h"
#include "engine/scene/Time.h"

/// A butterfly's bank in degrees, a frame on: it leans into its turn, and flutters by a noise that `seed` picks.
inline float Banked(float lean, engine::Vector2 oldHeading, engine::Vector2 heading, float seed) {
    using namespace engine;
    const float turn = vector2Ext::Angle_Sign(Normalized(oldHeading), Normalized(heading));
    const float flutter = (Math::PerlinNoise(seed * 10000 + 2 * Time::Real(), 0.5f) - 0.5f) * 3;
    return Math::Lerp(lean, turn + flutter, Time::Delta() * 3);
}
