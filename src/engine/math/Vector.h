/*
 * Small value types for points, directions and grid cells, with the arithmetic that the engine's
 * geometry is built from. The operators and component-wise helpers come first; length, distance,
 * normalising and interpolation are templates over them that serve two and three dimensions alike.
 * Division and normalising turn a missing direction into the zero vector instead of NaN, and
 * callers test for that zero. Angles are returned in degrees, but `RotateTowards` takes its limit
 * in radians.
 */
#pragma once

#include <concepts>

#include "engine/math/Math.h"

namespace engine {

/// `==` on vectors is exact; `Near` allows for rounding.
struct Vector2 {
    float x = 0, y = 0;

    // Only declared here, because the type is still incomplete inside its own body; the values
    // follow below the structs.
    static const Vector2 Zero, One, Right, Up;

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 v) { return {-v.x, -v.y}; }
    friend constexpr Vector2 operator*(Vector2 v, float s) { return {v.x * s, v.y * s}; }
    /// Dividing by zero gives the zero vector.
    friend constexpr Vector2 operator/(Vector2 v, float s) { return s == 0 ? Vector2{} : Vector2{v.x / s, v.y / s}; }
    constexpr Vector2& operator+=(Vector2 v) { return *this = *this + v; }
    constexpr Vector2& operator-=(Vector2 v) { return *this = *this - v; }
    bool operator==(const Vector2&) const = default;
};

/// Left-handed: x right, y up, z forward.
struct Vector3 {
    // The order matters: the navigation code passes `&v.x` to Recast and Detour, which read or
    // write three floats from there.
    float x = 0, y = 0, z = 0;

    static const Vector3 Zero, One, Right, Left, Up, Down, Forward, Back;

    // There is no range check: any index other than 0 or 1 means z.
    constexpr float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(Vector3 v) { return {-v.x, -v.y, -v.z}; }
    friend constexpr Vector3 operator*(Vector3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }
    /// Dividing by zero gives the zero vector.
    friend constexpr Vector3 operator/(Vector3 v, float s) {
        return s == 0 ? Vector3{} : Vector3{v.x / s, v.y / s, v.z / s};
    }
    constexpr Vector3& operator+=(Vector3 v) { return *this = *this + v; }
    constexpr Vector3& operator-=(Vector3 v) { return *this = *this - v; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr Vector3& operator/=(float s) { return *this = *this / s; }
    bool operator==(const Vector3&) const = default;
};

// Has no length or division of its own, and `SpatialVector` leaves it out, so the templates below
// do not accept it.
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;

    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
    friend constexpr Vector4 operator*(Vector4 v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
    bool operator==(const Vector4&) const = default;
};

struct Vector2Int {
    int x = 0, y = 0;

    friend constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
    bool operator==(const Vector2Int&) const = default;
};

struct Vector3Int {
    int x = 0, y = 0, z = 0;

    bool operator==(const Vector3Int&) const = default;
};

// `inline` lets each source file that includes this header share one definition.
inline constexpr Vector2 Vector2::Zero{0, 0}, Vector2::One{1, 1}, Vector2::Right{1, 0}, Vector2::Up{0, 1};
inline constexpr Vector3 Vector3::Zero{0, 0, 0}, Vector3::One{1, 1, 1};
inline constexpr Vector3 Vector3::Right{1, 0, 0}, Vector3::Up{0, 1, 0}, Vector3::Forward{0, 0, 1};
inline constexpr Vector3 Vector3::Left{-1, 0, 0}, Vector3::Down{0, -1, 0}, Vector3::Back{0, 0, -1};

/// The point under `v` on the ground plane, and back.
constexpr Vector2 XZ(Vector3 v) { return {v.x, v.z}; }
// The second component becomes z, not y: (3, 5) at height 2 gives (3, 2, 5).
constexpr Vector3 FromXZ(Vector2 v, float y = 0) { return {v.x, y, v.y}; }
constexpr Vector3 Horizontal(Vector3 v) { return {v.x, 0, v.z}; }
constexpr Vector2 XY(Vector3 v) { return {v.x, v.y}; }
constexpr Vector3 XYZ(Vector4 v) { return {v.x, v.y, v.z}; }
constexpr Vector4 WithW(Vector3 v, float w) { return {v.x, v.y, v.z, w}; }

constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The z that the three-dimensional product would have: positive when `b` lies from `a` in the
// sense of x toward y, so Right with Up gives 1 and Up with Right gives -1.
constexpr float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
// Order matters, since swapping the arguments flips the result. Right with Up gives Forward.
constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Component by component.
constexpr Vector2 Scaled(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
constexpr Vector3 Scaled(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// Undoes `Scaled` where no component of `b` is zero. It goes through `Math::Ratio`, so that
// function decides what a zero component gives.
constexpr Vector3 Unscaled(Vector3 a, Vector3 b) {
    return {Math::Ratio(a.x, b.x), Math::Ratio(a.y, b.y), Math::Ratio(a.z, b.z)};
}
constexpr Vector2 Min(Vector2 a, Vector2 b) { return {Math::Min(a.x, b.x), Math::Min(a.y, b.y)}; }
constexpr Vector2 Max(Vector2 a, Vector2 b) { return {Math::Max(a.x, b.x), Math::Max(a.y, b.y)}; }
constexpr Vector3 Min(Vector3 a, Vector3 b) { return {Math::Min(a.x, b.x), Math::Min(a.y, b.y), Math::Min(a.z, b.z)}; }
constexpr Vector3 Max(Vector3 a, Vector3 b) { return {Math::Max(a.x, b.x), Math::Max(a.y, b.y), Math::Max(a.z, b.z)}; }
// Each component is the larger of itself and its negative.
constexpr Vector3 Abs(Vector3 v) { return Max(v, -v); }

// Both arguments of a template below must be the same one of these types, so mixing a `Vector2`
// with a `Vector3` does not compile.
template <class V>
concept SpatialVector = std::same_as<V, Vector2> || std::same_as<V, Vector3>;

// Spares the square root, which is enough for comparing lengths as long as the other side is
// squared too.
template <SpatialVector V> constexpr float LengthSquared(V v) { return Dot(v, v); }
template <SpatialVector V> float Length(V v) { return std::sqrt(Dot(v, v)); }
template <SpatialVector V> constexpr float DistanceSquared(V a, V b) { return LengthSquared(a - b); }
template <SpatialVector V> float Distance(V a, V b) { return Length(a - b); }
// The comparison is strict, so a tolerance of zero is false even for equal vectors. At 0.1, points
// 0.05 apart pass, as 0.0025 < 0.01.
template <SpatialVector V> constexpr bool Near(V a, V b, float tolerance = Math::TinyLength) {
    return DistanceSquared(a, b) < tolerance * tolerance;
}

/// A vector too short to have a direction normalises to zero.
template <SpatialVector V> V Normalized(V v) {
    // A NaN length fails the comparison below, so it gives the zero vector too.
    const float length = Length(v);
    return length > Math::TinyLength ? v / length : V{};
}

// Shorter vectors come back untouched, without a square root. An infinite limit never clamps,
// which `SmoothDamp` relies on for its default speed.
template <SpatialVector V> V ClampLength(V v, float maxLength) {
    return LengthSquared(v) > maxLength * maxLength ? Normalized(v) * maxLength : v;
}

// `t` may lie outside 0..1 and then runs past the ends. Rounding can leave the result at 1
// slightly off `b`.
template <SpatialVector V> constexpr V LerpUnclamped(V a, V b, float t) { return a + (b - a) * t; }
template <SpatialVector V> constexpr V Lerp(V a, V b, float t) { return LerpUnclamped(a, b, Math::Clamp01(t)); }

template <SpatialVector V> V MoveTowards(V current, V target, float maxStep) {
    const float distance = Distance(current, target);
    // Returning `target` itself makes the arrival exact, so callers may compare with `==`. A
    // negative step moves away from the target.
    return distance <= maxStep ? target : current + (target - current) / distance * maxStep;
}

/// Degrees in 0..180; zero when either vector is zero.
float Angle(Vector2 from, Vector2 to);
float Angle(Vector3 from, Vector3 to);
/// Degrees in -180..180, positive from x toward y.
float SignedAngle(Vector2 from, Vector2 to);
/// `Angle`, negative when the turn runs against `axis`.
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);

// The length of `onto` does not affect the result, because it is divided out; the same holds for
// `normal` below.
Vector3 Project(Vector3 v, Vector3 onto);
Vector3 ProjectOnPlane(Vector3 v, Vector3 normal);
/// Some unit vector at right angles to `v`.
Vector3 AnyPerpendicular(Vector3 v);
// Never leaves the segment: from (0, 0, 0) to (10, 0, 0), a point at x = 4 gives 0.4 of the way,
// and one at x = 14 gives `b`.
Vector3 ClosestPointOnSegment(Vector3 point, Vector3 a, Vector3 b);

/// Blends direction by angle and length linearly.
Vector3 Slerp(Vector3 a, Vector3 b, float t);
// Outside 0..1 the turn goes on: 2 between vectors 90 degrees apart turns by 180.
Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t);
// Stops at the target's direction and length, each limited on its own, so one may arrive before
// the other.
Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadians, float maxLengthChange);

// `velocity` carries the motion from one call to the next. Keep one for each smoothed value, and
// pass it back unchanged.
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed = Math::Infinity);

inline bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace engine
