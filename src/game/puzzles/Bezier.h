#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {
class Transform;
}

/// Cubic Bezier segments from `a` to `b`. Despite their names, `tan_A` and `tan_B` are points in space.
namespace Bezier {

struct Placement {
    engine::Vector3 pos;
    engine::Quaternion rot;

    Placement() = default;
    Placement(engine::Vector3 position, engine::Quaternion rotation) : pos(position), rot(rotation) {}
    Placement(const engine::Transform& transform, bool local);
    /// The pose of `transform` in the space of `relativeTo`.
    Placement(const engine::Transform& transform, const engine::Transform& relativeTo);

    static Placement Lerp(const Placement& placementA, const Placement& placementB, float lerp);
    static engine::Vector3 PosLerp(const Placement& placementA, const Placement& placementB, float lerp);

    /// Allows for rounding.
    bool operator==(const Placement& other) const;
    Placement operator+(const Placement& other) const { return {pos + other.pos, rot * other.rot}; }
    Placement operator-(const Placement& other) const { return {pos - other.pos, rot * Inverse(other.rot)}; }
    Placement operator+(engine::Vector3 offset) const { return {pos + offset, rot}; }
    Placement operator-(engine::Vector3 offset) const { return {pos - offset, rot}; }

    /// Logs an x or a y that is not a number.
    void DebugIfNaN(std::string_view name) const;
    void Apply(engine::Transform& trans, bool local) const;
};

/// `t` is not clamped.
engine::Vector3 Get_BezierPoint(float t, engine::Vector3 a, engine::Vector3 b, engine::Vector3 tan_A,
                                engine::Vector3 tan_B);
/// The unit direction of travel, measured just ahead of `t` if `forward`, else just behind it.
engine::Vector3 Get_BezierForward(float t, engine::Vector3 a, engine::Vector3 b, engine::Vector3 tan_A,
                                  engine::Vector3 tan_B, bool forward);
/// Upright, and looking along the curve.
Placement Get_BezierPlacement(float t, engine::Vector3 a, engine::Vector3 b, engine::Vector3 tan_A,
                              engine::Vector3 tan_B);

/// The control point beside `point` that makes a curve run smoothly through it, on its way from `from` to `toward`.
inline engine::Vector3 ControlPoint(engine::Vector3 point, engine::Vector3 from, engine::Vector3 toward, float weight) {
    return point + Normalized(toward - from) * weight;
}

/// Appends `subDiv` + 1 samples for each segment of the closed curve through `basePoints`.
void GetPoints(std::span<const engine::Vector3> basePoints, std::vector<engine::Vector3>& bezierPoints,
               std::vector<engine::Vector3>& bezierForward, int subDiv, float tangentWeight);

}  // namespace Bezier
