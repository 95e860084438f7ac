#pragma once

#include <cmath>
#include <limits>

/// Scalar maths. Angles are degrees unless a name says otherwise.
namespace engine::Math {

inline constexpr float Pi = 3.14159265358979f;
inline constexpr float Tau = 2 * Pi;
inline constexpr float DegToRad = Pi / 180;
inline constexpr float RadToDeg = 180 / Pi;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float Lowest = std::numeric_limits<float>::lowest();
inline constexpr float Highest = std::numeric_limits<float>::max();

/// A vector no longer than this has no direction.
inline constexpr float TinyLength = 1e-5f;

/// Unlike std::clamp, this is defined for min > max: the lower bound is tested first.
constexpr float Clamp(float value, float min, float max) { return value < min ? min : value > max ? max : value; }
constexpr int ClampInt(int value, int min, int max) { return value < min ? min : value > max ? max : value; }
constexpr float Clamp01(float value) { return Clamp(value, 0, 1); }
constexpr float Min(float a, float b) { return a < b ? a : b; }
constexpr float Max(float a, float b) { return a > b ? a : b; }
constexpr float Square(float value) { return value * value; }

/// Zero counts as positive.
constexpr float Sign(float value) { return value >= 0 ? 1.0f : -1.0f; }

/// A quotient that is zero when the divisor is.
constexpr float Ratio(float value, float divisor) { return divisor == 0 ? 0 : value / divisor; }

constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
constexpr float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
constexpr float InverseLerp(float a, float b, float value) { return Clamp01(Ratio(value - a, b - a)); }

/// 3t² - 2t³ of t clamped to 0..1.
constexpr float SmoothStep(float t) { return Square(Clamp01(t)) * (3 - 2 * Clamp01(t)); }
constexpr float SmoothStep(float from, float to, float t) { return LerpUnclamped(from, to, SmoothStep(t)); }

inline float SinDeg(float degrees) { return std::sin(degrees * DegToRad); }
inline float CosDeg(float degrees) { return std::cos(degrees * DegToRad); }

/// Conversions saturate, and NaN gives zero. Halves round to the even neighbour.
int TruncateToInt(float value);
int RoundToInt(float value);
int FloorToInt(float value);
int CeilToInt(float value);

/// Equal to about six significant digits.
bool Approximately(float a, float b);

/// Wraps into 0..length, negative values too.
float Repeat(float value, float length);
float PingPong(float value, float length);

/// The shortest turn from one angle to another, in -180..180.
float DeltaAngle(float from, float to);

float MoveTowards(float current, float target, float maxStep);

/// A critically damped spring that never overshoots. The caller keeps `velocity` between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = Infinity);

/// The sRGB transfer function and its inverse.
float LinearToGamma(float value);
float GammaToLinear(float value);

/// Smooth gradient noise, about 0..1 and 0.5 at whole coordinates.
float PerlinNoise(float x, float y);

}  // namespace engine::Math
