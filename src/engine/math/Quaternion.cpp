/*
 * Converts rotations between quaternions, angles and axes, and blends them. Rotations are made by
 * AboutUnitAxis or from a matrix handed to glm, and the blends run through Mix, which normalises.
 * Euler angles are read back from where the rotation sends the axes.
 */
#include "engine/math/Quaternion.h"

#include <glm/gtc/quaternion.hpp>

namespace engine {
namespace {

Quaternion AboutUnitAxis(float degrees, Vector3 axis) {
    const Vector3 v = axis * Math::SinDeg(degrees / 2);
    return {v.x, v.y, v.z, Math::CosDeg(degrees / 2)};
}

Quaternion Mix(Quaternion a, float weightA, Quaternion b, float weightB) {
    // A quaternion and its negative are the same rotation, so flipping one weight makes the blend
    // take the shorter way.
    if (Dot(a, b) < 0) weightB = -weightB;
    return Normalized(Quaternion{a.x * weightA + b.x * weightB, a.y * weightA + b.y * weightB,
                                 a.z * weightA + b.z * weightB, a.w * weightA + b.w * weightB});
}

float WrappedDegrees(float radians) {
    const float degrees = radians * Math::RadToDeg;
    // Rounding just below zero becomes 0 instead of nearly 360, while -90 becomes 270.
    return degrees < -1e-4f ? degrees + 360 : Math::Max(degrees, 0);
}

}  // namespace

Quaternion Quaternion::Euler(Vector3 degrees) {
    return AboutUnitAxis(degrees.y, Vector3::Up) * AboutUnitAxis(degrees.x, Vector3::Right) *
           AboutUnitAxis(degrees.z, Vector3::Forward);
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    axis = Normalized(axis);
    return axis == Vector3::Zero ? Identity : AboutUnitAxis(degrees, axis);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    forward = Normalized(forward);
    if (forward == Vector3::Zero) return Identity;
    const Vector3 right = Normalized(Cross(Normalized(up), forward));
    // With forward parallel to up, up cannot settle the roll.
    if (right == Vector3::Zero) return FromTo(Vector3::Forward, forward);
    // Recomputed because the given up need not be at right angles to forward, and quat_cast
    // expects a pure rotation.
    up = Cross(forward, right);
    const glm::quat q =
        glm::quat_cast(glm::mat3(right.x, right.y, right.z, up.x, up.y, up.z, forward.x, forward.y, forward.z));
    return {q.x, q.y, q.z, q.w};
}

Quaternion Quaternion::FromTo(Vector3 from, Vector3 to) {
    from = Normalized(from);
    to = Normalized(to);
    const Vector3 axis = Normalized(Cross(from, to));
    // Opposite directions leave no cross product, so a half turn about any perpendicular serves;
    // for equal ones the angle is zero and the axis has no effect.
    return AboutUnitAxis(Angle(from, to), axis == Vector3::Zero ? AnyPerpendicular(from) : axis);
}

Vector3 Quaternion::EulerAngles() const {
    const Quaternion q = Normalized(*this);
    const Vector3 forward = q * Vector3::Forward;
    const Vector3 right = q * Vector3::Right;
    const float level = Length(XZ(forward));
    const float pitch = WrappedDegrees(std::atan2(-forward.y, level));
    // Looking straight up or down, yaw and roll are the same turn; call all of it yaw.
    if (level < 1e-4f) return {pitch, WrappedDegrees(std::atan2(-right.z, right.x)), 0};
    return {pitch, WrappedDegrees(std::atan2(forward.x, forward.z)),
            WrappedDegrees(std::atan2(right.y, (q * Vector3::Up).y))};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    const float sine = Length(Vector3{x, y, z});
    degrees = 2 * std::atan2(sine, w) * Math::RadToDeg;
    axis = sine > 0 ? Vector3{x, y, z} / sine : Vector3::Right;
}

Quaternion Normalized(Quaternion q) {
    const float length = std::sqrt(Dot(q, q));
    // Written as a negated test so that a NaN length also gives the identity.
    if (!(length > Math::TinyLength)) return {};
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

float Angle(Quaternion a, Quaternion b) {
    const Quaternion turn = Inverse(a) * b;
    // The absolute w picks the smaller of the two ways round: a turn of 270 degrees reads as 90.
    return 2 * std::atan2(Length(Vector3{turn.x, turn.y, turn.z}), std::abs(turn.w)) * Math::RadToDeg;
}

Quaternion Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Math::Clamp01(t)); }
Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t) { return Mix(a, 1 - t, b, t); }
Quaternion Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Math::Clamp01(t)); }

Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    const float cosine = std::abs(Dot(a, b));
    // Close to 1 the sines below near zero, and rounding can push the cosine past the domain of
    // acos; a straight blend is nearly the same there.
    if (cosine > 0.9995f) return LerpUnclamped(a, b, t);
    const float angle = std::acos(cosine);
    // The usual division by sin(angle) is left out since Mix normalises.
    return Mix(a, std::sin((1 - t) * angle), b, std::sin(t * angle));
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    return angle <= maxDegrees ? to : SlerpUnclamped(from, to, Math::Ratio(maxDegrees, angle));
}

}  // namespace engine
