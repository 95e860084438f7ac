/*
 * Turns a point and a seed into a repeatable value by hashing, with no stored tables. At scales
 * the point by the frequency, Sample picks the function for the kind, and At then replaces NaN and
 * clamps. The lattice kinds split the point into a Corner, found by rounding down, and the
 * remainder within its cell, then combine what Hash gives for nearby corners. Fractal runs one
 * such function several times at changing scale.
 */
#include "engine/math/Noise.h"

#include <bit>

#include "engine/types/Type.h"

namespace engine {
namespace {

/// A corner of the unit lattice. Unsigned, so that stepping off the edge of the world wraps round.
struct Corner {
    std::uint32_t x, y, z;

    Corner Plus(int dx, int dy, int dz) const { return {x + dx, y + dy, z + dz}; }
};

Vector3 Floor(Vector3 v) { return {std::floor(v.x), std::floor(v.y), std::floor(v.z)}; }

Corner CornerBelow(Vector3 point) {
    // A negative floor becomes a large unsigned number: -1 is stored as 4294967295, and one step
    // up from it is 0 again.
    return Corner{}.Plus(Math::FloorToInt(point.x), Math::FloorToInt(point.y), Math::FloorToInt(point.z));
}

Vector3 Offset(int dx, int dy, int dz) {
    return {static_cast<float>(dx), static_cast<float>(dy), static_cast<float>(dz)};
}

std::uint32_t Scramble(std::uint32_t bits) {
    bits = (bits ^ bits >> 16) * 0x9E3779B1u;
    bits = (bits ^ bits >> 15) * 0x85EBCA6Bu;
    return bits ^ bits >> 16;
}

std::uint32_t Hash(std::uint32_t seed, Corner corner) {
    return Scramble(Scramble(seed + corner.x * 0x2C1B3C6Du + corner.y * 0x297A2D39u) + corner.z);
}

/// In -1..1.
float RandomValue(std::uint32_t hash) { return static_cast<float>(hash >> 8) / (1 << 23) - 1; }

/// In the unit cube.
Vector3 RandomPoint(std::uint32_t hash) { return Offset(hash & 1023, hash >> 10 & 1023, hash >> 20 & 1023) / 1024; }

/// The height at `offset` of a slope toward one of the twelve edges of a cube.
float RandomSlope(std::uint32_t hash, Vector3 offset) {
    // Bits 0 and 1 choose the signs and the rest choose a pair of axes; three pairs by four sign
    // choices make the twelve edges. Axis 2 pairs with axis 0.
    const int axis = static_cast<int>((hash >> 2) % 3);
    const float first = offset[axis], second = offset[(axis + 1) % 3];
    return (hash & 1 ? first : -first) + (hash & 2 ? second : -second);
}

float Ease(float t, Noise::Interpolation interpolation) {
    // Hermite and quintic easing are level at 0 and 1, so the blend has no crease where cells
    // meet. Linear falls through unchanged and does crease.
    if (interpolation == Noise::Interpolation::Hermite) return Math::SmoothStep(t);
    if (interpolation == Noise::Interpolation::Quintic) return t * t * t * (10 + t * (6 * t - 15));
    return t;
}

/// Blends `valueAt(hash, offset from the corner)` over the eight corners of the point's cell.
template <class ValueAt> float BlendCell(const Noise& noise, Vector3 point, ValueAt valueAt) {
    const Corner base = CornerBelow(point);
    const Vector3 within = point - Floor(point);
    const Vector3 t{Ease(within.x, noise.interpolation), Ease(within.y, noise.interpolation),
                    Ease(within.z, noise.interpolation)};
    const auto corner = [&](int x, int y, int z) {
        return valueAt(Hash(noise.seed, base.Plus(x, y, z)), within - Offset(x, y, z));
    };
    const auto edge = [&](int y, int z) { return Math::LerpUnclamped(corner(0, y, z), corner(1, y, z), t.x); };
    const auto face = [&](int z) { return Math::LerpUnclamped(edge(0, z), edge(1, z), t.y); };
    return Math::LerpUnclamped(face(0), face(1), t.z);
}

float ValueNoise(const Noise& noise, Vector3 point) {
    return BlendCell(noise, point, [](std::uint32_t hash, Vector3) { return RandomValue(hash); });
}

float PerlinNoise(const Noise& noise, Vector3 point) { return BlendCell(noise, point, RandomSlope); }

/// Skews space so that the lattice is of tetrahedra, and sums a fading slope from each corner of the point's own.
float SimplexNoise(const Noise& noise, Vector3 point) {
    constexpr float Reach = 0.5f, ToUnitRange = 76;
    // A share of 1/3 doubles the coordinate sum, so -1/6 of the new sum undoes it: (1, 0, 0)
    // becomes (4/3, 1/3, 1/3) and, less 2/6 each, (1, 0, 0) again.
    const auto skew = [](Vector3 v, float share) { return v + Vector3::One * ((v.x + v.y + v.z) * share); };
    const Vector3 skewed = skew(point, 1.0f / 3), within = skewed - Floor(skewed);
    const Corner base = CornerBelow(skewed);

    // The corners are reached by one step along each axis, the axis that the point is farthest along first.
    const int xRank = (within.y > within.x) + (within.z > within.x);
    // A rank counts the axes ahead of this one. Pairing > with >= breaks ties, so the ranks are 0,
    // 1 and 2 in some order. For (0.2, 0.7, 0.5) they are 2, 0 and 1, and the corners visited are
    // (0, 0, 0), (0, 1, 0), (0, 1, 1) and (1, 1, 1).
    const int yRank = (within.x >= within.y) + (within.z > within.y);
    const int zRank = 3 - xRank - yRank;
    float sum = 0;
    for (int steps = 0; steps <= 3; ++steps) {
        const int x = xRank < steps, y = yRank < steps, z = zRank < steps;
        const Vector3 offset = skew(within - Offset(x, y, z), -1.0f / 6);
        // The weight reaches zero smoothly at a squared distance of 0.5, so a corner drops out
        // without a jump.
        const float weight = Math::Square(Math::Square(Math::Max(Reach - LengthSquared(offset), 0)));
        sum += weight * RandomSlope(Hash(noise.seed, base.Plus(x, y, z)), offset);
    }
    return sum * ToUnitRange;
}

float CellularNoise(const Noise& noise, Vector3 point) {
    const Corner base = CornerBelow(point);
    const Vector3 within = point - Floor(point);
    // Starting at 1 bounds the result to -1..1. It hides no feature point, as those outside the 27
    // cells are more than 1 away.
    float nearestSquared = 1;
    for (int cell = 0; cell < 27; ++cell) {
        const int x = cell % 3 - 1, y = cell / 3 % 3 - 1, z = cell / 9 - 1;
        const Vector3 feature = Offset(x, y, z) + RandomPoint(Hash(noise.seed, base.Plus(x, y, z)));
        nearestSquared = Math::Min(nearestSquared, DistanceSquared(feature, within));
    }
    return 2 * std::sqrt(nearestSquared) - 1;
}

// Hashes the exact bits of each coordinate instead of a corner, so the smallest change gives an
// unrelated value.
float Speckle(const Noise& noise, Vector3 point) {
    const auto bits = [](float value) { return Scramble(std::bit_cast<std::uint32_t>(value + 0.0f)); };  // -0 is 0.
    return RandomValue(Hash(noise.seed, {bits(point.x), bits(point.y), bits(point.z)}));
}

/// The Catmull-Rom spline through `valueAt(-1)` to `valueAt(2)`, between the middle two.
template <class ValueAt> float Spline(float t, ValueAt valueAt) {
    const float a = valueAt(-1), b = valueAt(0), c = valueAt(1), d = valueAt(2);
    return b + t / 2 * (c - a + t * (2 * a - 5 * b + 4 * c - d + t * (3 * (b - c) + d - a)));
}

float CubicNoise(const Noise& noise, Vector3 point) {
    // The spline can pass its inputs: -1, 1, 1, -1 gives 1.25 half way, which 0.8 brings back to
    // 1. Three nested axes can still exceed that, and At clamps them.
    constexpr float RoomToOvershoot = 0.8f;
    const Corner base = CornerBelow(point);
    const Vector3 t = point - Floor(point);
    return RoomToOvershoot * Spline(t.z, [&](int z) {
               return Spline(t.y, [&](int y) {
                   return Spline(t.x, [&](int x) { return RandomValue(Hash(noise.seed, base.Plus(x, y, z))); });
               });
           });
}

float Fractal(Noise noise, Vector3 point, float (*octave)(const Noise&, Vector3)) {
    float sum = 0, weight = 1, totalWeight = 0;
    for (int i = 0; i < Math::ClampInt(noise.octaves, 1, Noise::MaxOctaves); ++i) {
        sum += weight * octave(noise, point);
        // A negative gain alternates the signs, so absolute weights are totalled to keep the
        // average within one octave's range. The first weight is 1, so the total is at least 1.
        // With gain 0.5, three octaves total 1.75.
        totalWeight += std::abs(weight);
        weight *= noise.gain;
        point *= noise.lacunarity;
        // The noise is a copy, so the new seed stays in this call; it gives each octave its own
        // pattern.
        noise.seed = Scramble(noise.seed + 1);
    }
    return sum / totalWeight;
}

float Sample(const Noise& noise, Vector3 point) {
    using enum Noise::Kind;
    switch (noise.kind) {
        case Value: return ValueNoise(noise, point);
        case ValueFractal: return Fractal(noise, point, ValueNoise);
        case Perlin: return PerlinNoise(noise, point);
        case PerlinFractal: return Fractal(noise, point, PerlinNoise);
        case Simplex: return SimplexNoise(noise, point);
        case SimplexFractal: return Fractal(noise, point, SimplexNoise);
        case Cellular: return CellularNoise(noise, point);
        case WhiteNoise: return Speckle(noise, point);
        case Cubic: return CubicNoise(noise, point);
        case CubicFractal: return Fractal(noise, point, CubicNoise);
    }
    return 0;
}

}  // namespace

float Noise::At(Vector3 point) const {
    const float value = Sample(*this, point * frequency);
    // Clamp would let NaN through, which an infinite coordinate produces when its floor is
    // subtracted from it.
    return std::isnan(value) ? 0 : Math::Clamp(value, -1, 1);
}

void Describe(TypeBuilder<Noise::Kind>& type) {
    using enum Noise::Kind;
    type.Values({{"Value", Value},
                 {"ValueFractal", ValueFractal},
                 {"Perlin", Perlin},
                 {"PerlinFractal", PerlinFractal},
                 {"Simplex", Simplex},
                 {"SimplexFractal", SimplexFractal},
                 {"Cellular", Cellular},
                 {"WhiteNoise", WhiteNoise},
                 {"Cubic", Cubic},
                 {"CubicFractal", CubicFractal}});
}

void Describe(TypeBuilder<Noise::Interpolation>& type) {
    using enum Noise::Interpolation;
    type.Values({{"Linear", Linear}, {"Hermite", Hermite}, {"Quintic", Quintic}});
}

}  // namespace engine
