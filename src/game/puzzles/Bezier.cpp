/*
 * Evaluates cubic curve segments and samples closed paths made of them. Directions come from the
 * difference of two nearby points on the curve, not from a derivative. `GetPoints` derives the
 * control points of each segment from the neighbouring base points, then takes positions and
 * directions along it. `Placement` carries a position and rotation between transforms, in world,
 * local or relative space.
 */
#include "game/puzzles/Bezier.h"

#include "engine/platform/Log.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace Bezier {

namespace {

/// How far apart the two samples lie that give a direction.
constexpr float DirectionStep = 0.02f;

}  // namespace

Placement::Placement(const Transform& transform, bool local)
    : pos(local ? transform.LocalPosition() : transform.Position()),
      rot(local ? transform.LocalRotation() : transform.Rotation()) {}

// The inverse rotation must stand on the left: it takes the world rotation into the space of
// `relativeTo`, and quaternion products do not commute.
Placement::Placement(const Transform& transform, const Transform& relativeTo)
    : pos(relativeTo.InverseTransformPoint(transform.Position())),
      rot(Inverse(relativeTo.Rotation()) * transform.Rotation()) {}

Placement Placement::Lerp(const Placement& placementA, const Placement& placementB, float lerp) {
    return {PosLerp(placementA, placementB, lerp), Slerp(placementA.rot, placementB.rot, lerp)};
}

Vector3 Placement::PosLerp(const Placement& placementA, const Placement& placementB, float lerp) {
    return engine::Lerp(placementA.pos, placementB.pos, lerp);
}

bool Placement::operator==(const Placement& other) const {
    // The dot product of two unit quaternions is the cosine of half the angle between them, so
    // this allows a difference of about 0.16 degrees.
    return Near(pos, other.pos) && Dot(rot, other.rot) > 0.999999f;
}

void Placement::DebugIfNaN(std::string_view name) const {
    if (std::isnan(pos.x)) Log::Info("{}: x is NaN", name);
    if (std::isnan(pos.y)) Log::Info("{}: y is NaN", name);
}

void Placement::Apply(Transform& trans, bool local) const {
    if (local) {
        trans.SetLocalPosition(pos);
        trans.SetLocalRotation(rot);
    } else {
        trans.SetPosition(pos);
        trans.SetRotation(rot);
    }
}

Vector3 Get_BezierPoint(float t, Vector3 a, Vector3 b, Vector3 tan_A, Vector3 tan_B) {
    // Measured from `a`, so that a short segment far from the origin does not get its direction from rounding.
    const float s = 1 - t;
    // The four cubic weights add up to 1, so measuring from `a` makes its own term drop out. At
    // `t` 0.5 the control points weigh 0.375 each and `b` 0.125; the 0.125 left over is the share
    // of `a`.
    return a + ((tan_A - a) * (3 * s * s * t) + (tan_B - a) * (3 * s * t * t) + (b - a) * (t * t * t));
}

Vector3 Get_BezierForward(float t, Vector3 a, Vector3 b, Vector3 tan_A, Vector3 tan_B, bool forward) {
    // A sample may fall outside 0 to 1, such as 1.02 for `t` 1 looking forward. The cubic simply
    // continues there, so the ends need no special case.
    const float from = forward ? t : t - DirectionStep, to = forward ? t + DirectionStep : t;
    return Normalized(Get_BezierPoint(to, a, b, tan_A, tan_B) - Get_BezierPoint(from, a, b, tan_A, tan_B));
}

Placement Get_BezierPlacement(float t, Vector3 a, Vector3 b, Vector3 tan_A, Vector3 tan_B) {
    const Vector3 point = Get_BezierPoint(t, a, b, tan_A, tan_B);
    return {point, Quaternion::LookRotation(Get_BezierPoint(t + DirectionStep, a, b, tan_A, tan_B) - point)};
}

void GetPoints(std::span<const Vector3> basePoints, std::vector<Vector3>& bezierPoints,
               std::vector<Vector3>& bezierForward, int subDiv, float tangentWeight) {
    const int count = CountOf(basePoints);
    // Adding `count` keeps the index before the first from going negative: with four points, -1
    // becomes 3 and 5 becomes 1.
    const auto wrapped = [&](int index) { return At(basePoints, (index + count) % count); };
    for (int i = 0; i < count; ++i) {
        const Vector3 a = wrapped(i), b = wrapped(i + 1);
        const Vector3 tan_A = ControlPoint(a, wrapped(i - 1), b, tangentWeight);
        // Built from the far side, back toward `a`. It therefore lies opposite the next segment's
        // first control point, on one line through `b`, and the curve passes `b` without a kink.
        const Vector3 tan_B = ControlPoint(b, wrapped(i + 2), a, tangentWeight);
        for (int j = 0; j <= subDiv; ++j) {
            // `t` stops short of 1, because `b` is the first sample of the next segment. A
            // `subDiv` of 3 gives 0, 0.25, 0.5 and 0.75, with no point twice.
            const float t = static_cast<float>(j) / static_cast<float>(subDiv + 1);
            bezierPoints.push_back(Get_BezierPoint(t, a, b, tan_A, tan_B));
            bezierForward.push_back(Get_BezierForward(t, a, b, tan_A, tan_B, true));
        }
    }
}

}  // namespace Bezier
