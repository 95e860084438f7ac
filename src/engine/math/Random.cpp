/*
 * Draws repeatable pseudo-random numbers from one 64-bit state, which NextBits advances; the other
 * draws are shaped from its 32 bits, so the order of calls decides the values.
 */
#include "engine/math/Random.h"

#include <bit>

namespace engine {

Random::Random(std::uint64_t seed) : state(seed * 0x9E3779B97F4A7C15u + 1) { NextBits(); }

Random& Random::Global() {
    static Random generator;
    return generator;
}

// A permuted congruential generator.
std::uint32_t Random::NextBits() {
    const std::uint64_t old = state;
    state = old * 6364136223846793005u + 1442695040888963407u;
    return std::rotr(static_cast<std::uint32_t>((old >> 18 ^ old) >> 27), static_cast<int>(old >> 59));
}

float Random::Value() { return static_cast<float>(NextBits() >> 8) * 0x1p-24f; }

int Random::RangeInt(int min, int max) {
    if (max <= min) return min;
    // A span can be wider than int, hence 64 bits. For -3 to 4 it is 7, and bits of 2^31 give -3 +
    // 3 = 0; max itself is not reached.
    const auto span = static_cast<std::uint64_t>(std::int64_t{max} - min);
    return static_cast<int>(min + static_cast<std::int64_t>(NextBits() * span >> 32));
}

Vector2 Random::InsideUnitCircle() {
    const float angle = Range(0, Math::Tau);
    // Area grows with the square of the radius, so the root spreads points evenly.
    return Vector2{std::cos(angle), std::sin(angle)} * std::sqrt(Value());
}

Vector3 Random::InsideUnitSphere() {
    const Vector3 direction = OnUnitSphere();
    return direction * std::cbrt(Value());
}

Vector3 Random::OnUnitSphere() {
    const float y = Range(-1, 1);
    const float angle = Range(0, Math::Tau);
    return FromXZ(Vector2{std::cos(angle), std::sin(angle)} * std::sqrt(1 - y * y), y);
}

}  // namespace engine
