#pragma once

#include <cstdint>

#include "engine/math/Vector.h"

namespace engine {

template <class T> class TypeBuilder;

/// Noise in three dimensions, within -1..1. It is a plain value, so a copy can be sampled on any thread.
struct Noise {
    /// A fractal kind sums octaves of the kind before it. Cellular noise rises with the distance to the nearest of
    /// some scattered points; white noise alone is not continuous.
    enum class Kind {
        Value,
        ValueFractal,
        Perlin,
        PerlinFractal,
        Simplex,
        SimplexFractal,
        Cellular,
        WhiteNoise,
        Cubic,
        CubicFractal
    };
    /// How value and Perlin noise blend across a cell.
    enum class Interpolation { Linear, Hermite, Quintic };

    static constexpr int MaxOctaves = 16;

    std::uint32_t seed = 0;
    Kind kind = Kind::Value;
    Interpolation interpolation = Interpolation::Linear;
    float frequency = 1;
    int octaves = 2;
    float lacunarity = 2, gain = 0.5f;  ///< Each octave's frequency and weight, against the one before.

    float At(Vector3 point) const;
};

void Describe(TypeBuilder<Noise::Kind>& type);
void Describe(TypeBuilder<Noise::Interpolation>& type);

}  // namespace engine
