#pragma once

#include "engine/math/Vector.h"

namespace engine {

/// A rotation; the identity by default. `a * b` turns by `b` first.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static const Quaternion Identity;

    /// Degrees about z, then x, then y.
    static Quaternion Euler(Vector3 degrees);
    static Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
    /// The identity for a zero axis.
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    /// Points z along `forward`; the identity when that is zero.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up);
    static Quaternion FromTo(Vector3 from, Vector3 to);

    /// Each angle in 0..360.
    Vector3 EulerAngles() const;
    /// The angle is in 0..360.
    void ToAngleAxis(float& degrees, Vector3& axis) const;

    friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
        const Vector3 axis{q.x, q.y, q.z};
        const Vector3 twice = Cross(axis, v) * 2;
        return v + twice * q.w + Cross(axis, twice);
    }
    constexpr Quaternion& operator*=(Quaternion q) { return *this = *this * q; }
    bool operator==(const Quaternion&) const = default;
};

inline constexpr Quaternion Quaternion::Identity{};

constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
constexpr Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }

/// The zero quaternion normalises to the identity.
Quaternion Normalized(Quaternion q);
/// Degrees between two rotations, in 0..180.
float Angle(Quaternion a, Quaternion b);

// All of these take the shorter way round.
Quaternion Lerp(Quaternion a, Quaternion b, float t);
Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
Quaternion Slerp(Quaternion a, Quaternion b, float t);
Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

}  // namespace engine
