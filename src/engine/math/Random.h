#pragma once

#include <cstdint>

#include "engine/math/Quaternion.h"

namespace engine {

/// A small generator that gives the same numbers for the same seed on every machine.
class Random {
public:
    explicit Random(std::uint64_t seed = 0);

    /// The generator the engine seeds at start-up. Main thread only.
    static Random& Global();

    std::uint32_t NextBits();
    /// In [0, 1).
    float Value();
    float Range(float min, float max) { return Math::LerpUnclamped(min, max, Value()); }
    /// In [min, max); `min` when that is empty.
    int RangeInt(int min, int max);

    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();

private:
    std::uint64_t state;
};

}  // namespace engine
