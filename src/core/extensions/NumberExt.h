#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <string>

#include "engine/math/Math.h"

namespace engine {
class Random;
}

namespace intExt {

/// The number's text. That of a small number comes from a table.
std::string PrepString(int value);
/// Halves go to the even neighbour.
std::string RoundString(float value);

/// Wraps into [0, max), negative values too. Zero if there is no such range.
constexpr int Repeat(int value, int max) {
    if (max <= 0) return 0;
    const int remainder = value % max;
    return remainder < 0 ? remainder + max : remainder;
}
constexpr int IndexUp(int index, int length) { return index < length - 1 ? index + 1 : 0; }
constexpr int IndexDown(int index, int length) { return index > 0 ? index - 1 : length - 1; }
/// At most `range` apart.
inline bool CloserThan(int a, int b, int range) { return std::llabs(std::int64_t{a} - b) <= range; }
/// Zero for zero. Throws `ArgumentError` above 2^30.
int NextPowerOfTwo(int value);

}  // namespace intExt

namespace floatExt {

using engine::Math::Clamp;

/// Moves away from zero.
constexpr float SignAdd(float value, float addAmount) { return value + engine::Math::Sign(value) * addAmount; }
/// Not clamped.
constexpr float InvLerp(float value, float min, float max) { return engine::Math::Ratio(value - min, max - min); }
/// The nearest multiple of `fraction`.
inline float RoundFrac(float value, float fraction) {
    return std::nearbyint(engine::Math::Ratio(1, fraction) * value) * fraction;
}
inline float NaNChk(float value, float defaultValue = 0) { return std::isnan(value) ? defaultValue : value; }
constexpr float Euler180(float value) { return value > 180 ? value - 360 : value; }
/// Into [min, max).
float Wrap(float value, float min, float max);
/// Zero counts as positive.
constexpr int IntSign(float value) { return value >= 0 ? 1 : -1; }
/// From -1..1 to 0..1.
constexpr float Map01(float value) { return value * 0.5f + 0.5f; }

}  // namespace floatExt

namespace boolExt {

constexpr int SignInt(bool value, int iValue = 1) { return value ? iValue : -iValue; }
constexpr float SignFloat(bool value, float fValue = 1) { return value ? fValue : -fValue; }

}  // namespace boolExt

/// Bit 0 is the least significant. A position outside the byte reads as false and cannot be set.
namespace byteExt {

constexpr bool Get(std::uint8_t aByte, int pos) { return pos >= 0 && pos < 8 && (aByte >> pos & 1); }

constexpr std::uint8_t Set(std::uint8_t aByte, int pos, bool set) {
    const int bit = pos >= 0 && pos < 8 ? 1 << pos : 0;
    return static_cast<std::uint8_t>(set ? aByte | bit : aByte & ~bit);
}

constexpr std::uint8_t Set(std::uint8_t, bool valueA, bool valueB, bool valueC, bool valueD, bool valueE, bool valueF,
                           bool valueG, bool valueH) {
    return static_cast<std::uint8_t>(valueA | valueB << 1 | valueC << 2 | valueD << 3 | valueE << 4 | valueF << 5 |
                                     valueG << 6 | valueH << 7);
}

}  // namespace byteExt

/// A fixed shuffle in place, and its inverse.
namespace byteArrayExt {

std::span<std::uint8_t> Jumble(std::span<std::uint8_t> array);
std::span<std::uint8_t> UnJumble(std::span<std::uint8_t> array);

}  // namespace byteArrayExt

namespace randomExt {

/// In [min, max); `min` when that is empty.
int Range(engine::Random& rand, int min, int max);
float Range(engine::Random& rand, float min, float max);
/// True `chance` times in `max`.
bool Chance(engine::Random& rand, int chance, int max);

/// Where a draw in [0, 2^31 - 1) falls in [min, max).
int DrawToRange(int draw, int min, int max);

}  // namespace randomExt

namespace timespanExt {

constexpr float GetSeconds(std::chrono::duration<double> timeSpan) { return static_cast<float>(timeSpan.count()); }

}  // namespace timespanExt
