/*
 * Converts, wraps and smooths single floats, and makes two-dimensional gradient noise. The
 * rounding conversions pass through TruncateToInt, which handles NaN and values beyond int;
 * PingPong and DeltaAngle are built on Repeat. No state is kept here: SmoothDamp stores its
 * velocity in the caller's variable.
 */
#include "engine/math/Math.h"

#include <cstdint>

namespace engine::Math {
namespace {

/// The slope at a lattice point, projected on the offset from it.
float LatticeSlope(std::uint32_t cellX, std::uint32_t cellY, float dx, float dy) {
    constexpr float Diagonal = 0.70710678f;
    constexpr float Slopes[8][2] = {{1, 0},  {Diagonal, Diagonal},   {0, 1},  {-Diagonal, Diagonal},
                                    {-1, 0}, {-Diagonal, -Diagonal}, {0, -1}, {Diagonal, -Diagonal}};
    // Scrambles the cell so that the top three bits pick one of the eight slopes, the same one
    // each time.
    std::uint32_t hash = cellX * 0x9E3779B1u ^ cellY * 0x85EBCA77u;
    hash = (hash ^ hash >> 15) * 0x2C1B3C6Du;
    const auto& slope = Slopes[hash >> 29];
    return slope[0] * dx + slope[1] * dy;
}

float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

}  // namespace

int TruncateToInt(float value) {
    // This is 2^31, which a float holds exactly, unlike the largest int. Casting a float outside
    // the range of int is undefined.
    constexpr float Limit = 2147483648.0f;
    if (std::isnan(value)) return 0;
    if (value >= Limit) return std::numeric_limits<int>::max();
    if (value <= -Limit) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

int RoundToInt(float value) { return TruncateToInt(std::nearbyint(value)); }
int FloorToInt(float value) { return TruncateToInt(std::floor(value)); }
int CeilToInt(float value) { return TruncateToInt(std::ceil(value)); }

bool Approximately(float a, float b) {
    return std::abs(b - a) < Max(1e-6f * Max(std::abs(a), std::abs(b)), 8 * std::numeric_limits<float>::denorm_min());
}

// Repeat(-30, 360) is -30 + 360 = 330. Clamp absorbs rounding, so a tiny negative value can give
// length itself; a zero length gives zero.
float Repeat(float value, float length) { return Clamp(value - std::floor(Ratio(value, length)) * length, 0, length); }

float PingPong(float value, float length) { return length - std::abs(Repeat(value, 2 * length) - length); }

float DeltaAngle(float from, float to) {
    const float turn = Repeat(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}

float MoveTowards(float current, float target, float maxStep) {
    return std::abs(target - current) <= maxStep ? target : current + Sign(target - current) * maxStep;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    // Keeps the division finite, and keeps an infinite maxSpeed times smoothTime from being NaN.
    smoothTime = Max(smoothTime, 1e-4f);
    const float stiffness = 2 / smoothTime;
    const float decay = std::exp(-stiffness * deltaTime);
    const float offset = Clamp(current - target, -maxSpeed * smoothTime, maxSpeed * smoothTime);
    const float drift = (velocity + stiffness * offset) * deltaTime;
    const float next = current - offset + (offset + drift) * decay;
    velocity = (velocity - stiffness * drift) * decay;
    // The two tests agree once the step passes the target: from 0 towards 1, a next of 1.2 snaps
    // to 1 and clears the velocity.
    if ((target > current) != (next > target)) return next;
    velocity = 0;
    return target;
}

float LinearToGamma(float value) {
    return value <= 0.0031308f ? Max(value, 0) * 12.92f : 1.055f * std::pow(value, 1 / 2.4f) - 0.055f;
}

float GammaToLinear(float value) {
    return value <= 0.04045f ? value / 12.92f : std::pow((value + 0.055f) / 1.055f, 2.4f);
}

float PerlinNoise(float x, float y) {
    const auto cellX = static_cast<std::uint32_t>(FloorToInt(x));
    const auto cellY = static_cast<std::uint32_t>(FloorToInt(y));
    const float dx = x - std::floor(x);
    const float dy = y - std::floor(y);
    const auto row = [&](std::uint32_t rowY, float offset) {
        return LerpUnclamped(LatticeSlope(cellX, rowY, dx, offset), LatticeSlope(cellX + 1, rowY, dx - 1, offset),
                             Fade(dx));
    };
    // Blended unit slopes reach about 0.707 either way, so this factor brings them to 0.5 around
    // the middle.
    return 0.5f + 0.70710678f * LerpUnclamped(row(cellY, dy), row(cellY + 1, dy - 1), Fade(dy));
}

}  // namespace engine::Math
