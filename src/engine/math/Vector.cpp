/*
 * Measures angles, projects, turns and damps the vectors of the header. Turning rests on two
 * helpers: `Radians` measures the angle between two directions, and `TurnToward` rotates one
 * toward the other in the plane they share. Spherical blending and stepped rotation treat length
 * apart from direction, and move in a straight line when a vector is too short to have a
 * direction.
 */
#include "engine/math/Vector.h"

namespace engine {
namespace {

/// Turns the unit vector `from` toward the unit vector `to`, about any axis if they are opposed.
Vector3 TurnToward(Vector3 from, Vector3 to, float radians) {
    // The part of `to` at right angles to `from`. It vanishes when the two are parallel or
    // opposed, and then no single plane of turning exists.
    Vector3 side = Normalized(to - from * Dot(from, to));
    if (side == Vector3::Zero) side = AnyPerpendicular(from);
    return from * std::cos(radians) + side * std::sin(radians);
}

// `atan2` stays precise near 0 and 180 degrees, where an arc cosine does not. Both arguments carry
// the same scale, so the vectors need not be unit length.
float Radians(Vector3 from, Vector3 to) {
    const float sine = Length(Cross(from, to));
    const float cosine = Dot(from, to);
    return sine == 0 && cosine == 0 ? 0 : std::atan2(sine, cosine);
}

template <SpatialVector V> V Damp(V current, V target, V& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    smoothTime = Math::Max(smoothTime, 1e-4f);
    const float stiffness = 2 / smoothTime;
    const float decay = std::exp(-stiffness * deltaTime);
    const V offset = ClampLength(current - target, maxSpeed * smoothTime);
    const V drift = (velocity + offset * stiffness) * deltaTime;
    const V next = current - offset + (offset + drift) * decay;
    velocity = (velocity - drift * stiffness) * decay;
    // Positive only when the step has passed the target; it then stops there, as the leftover
    // velocity would carry it on.
    if (Dot(target - current, next - target) <= 0) return next;
    velocity = {};
    return target;
}

}  // namespace

float Angle(Vector2 from, Vector2 to) { return Angle(FromXZ(from), FromXZ(to)); }
float Angle(Vector3 from, Vector3 to) { return Radians(from, to) * Math::RadToDeg; }
float SignedAngle(Vector2 from, Vector2 to) { return Angle(from, to) * Math::Sign(Cross(from, to)); }

float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    return Angle(from, to) * Math::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Project(Vector3 v, Vector3 onto) { return onto * Math::Ratio(Dot(v, onto), Dot(onto, onto)); }
Vector3 ProjectOnPlane(Vector3 v, Vector3 normal) { return v - Project(v, normal); }

Vector3 AnyPerpendicular(Vector3 v) {
    // This cross product is (v.z, 0, -v.x), so it vanishes for a vertical `v`.
    const Vector3 side = Normalized(Cross(Vector3::Up, v));
    return side == Vector3::Zero ? Vector3::Right : side;
}

Vector3 ClosestPointOnSegment(Vector3 point, Vector3 a, Vector3 b) {
    return Lerp(a, b, Math::Ratio(Dot(point - a, b - a), DistanceSquared(a, b)));
}

Vector3 Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Math::Clamp01(t)); }

Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t) {
    const float lengthA = Length(a);
    const float lengthB = Length(b);
    if (lengthA <= Math::TinyLength || lengthB <= Math::TinyLength) return LerpUnclamped(a, b, t);
    const Vector3 from = a / lengthA;
    const Vector3 to = b / lengthB;
    const float angle = Radians(from, to);
    // So small an angle leaves `TurnToward` little but rounding to find its plane from.
    if (angle < 1e-3f) return LerpUnclamped(a, b, t);
    return TurnToward(from, to, angle * t) * Math::LerpUnclamped(lengthA, lengthB, t);
}

Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadians, float maxLengthChange) {
    const Vector3 from = Normalized(current);
    const Vector3 to = Normalized(target);
    if (from == Vector3::Zero || to == Vector3::Zero) return MoveTowards(current, target, maxLengthChange);
    const Vector3 direction = Radians(from, to) <= maxRadians ? to : TurnToward(from, to, maxRadians);
    return direction * Math::MoveTowards(Length(current), Length(target), maxLengthChange);
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed) {
    return Damp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

}  // namespace engine
