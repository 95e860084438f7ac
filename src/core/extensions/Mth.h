#pragma once

#include "engine/math/Math.h"

/// Easing, damping and wrapping.
namespace Mth {

inline constexpr float π = 3.141593f;  ///< One float step above `HalfRad`.
inline constexpr float EulerNum = 2.718281f;
inline constexpr float Pythagoras = 1.414214f;
inline constexpr float FullRad = engine::Math::Tau;
inline constexpr float HalfRad = engine::Math::Pi;
inline constexpr float QuarterRad = engine::Math::Pi / 2;

/// A soft limit: past `remapMin` the value approaches `remapMax` and never reaches it. Either may be the greater.
float DampedRange(float value, float remapMin, float remapMax);
/// Divides `repeat` times over.
float Divide(float value, float divider, int repeat);
/// A sine ease from -1 at zero to 1 at one.
inline float SmoothPP(float t) { return std::sin(t * HalfRad - QuarterRad); }
inline float SmoothPP(float min, float max, float t) {
    return engine::Math::LerpUnclamped(min, max, SmoothPP(t) * 0.5f + 0.5f);
}
/// `floatExt::Wrap`, with the bounds in either order.
float Repeat(float a, float b, float value);
float IntPow(float value, int pow);
inline float Sin01(float t) { return std::sin(t) * 0.5f + 0.5f; }

/// A circular arc and the straight line between its ends.
namespace Chord {

/// The central angle.
float GetRadians(float chordLength, float radius);
float GetAngle(float chordLength, float radius);
float GetArcLength(float chordLength, float radius);
/// About how much of a full circle the arc is.
float GetCircleFactor(float chordLength, float arcLength);
/// An estimate; infinite for an arc that is all but straight.
float GetRadius(float chordLength, float arcLength);
/// The same, but infinite only for one that is exactly straight.
float GetRadiusFull(float chordLength, float arcLength);

}  // namespace Chord
}  // namespace Mth
