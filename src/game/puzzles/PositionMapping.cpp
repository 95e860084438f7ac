/*
 * Takes a handle's place in one box as a share of each side and finds the point at the same shares
 * of another box. Both components get their goal from Mapped. One puts its object there every
 * frame; the other gives its body a velocity toward it in each fixed step, then sets the handle
 * back to match the body.
 */
#include "game/puzzles/PositionMapping.h"

#include "engine/math/Geometry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/types/TypeBuilder.h"

using namespace engine;

namespace {

// Rotation and the scale of parents play no part: the box lies along the world axes.
Bounds BoxOf(const Transform& box) { return Bounds::Around(box.Position(), box.LocalScale()); }

/// How far `point` is across the box on one axis, in 0..1.
float ShareOf(const Bounds& box, Vector3 point, int axis) {
    return Math::InverseLerp(box.min[axis], box.max[axis], point[axis]);
}

float CoordinateAt(const Bounds& box, float share, int axis) { return Math::Lerp(box.min[axis], box.max[axis], share); }

}  // namespace

void Describe(TypeBuilder<PositionMapping::Axis>& type) {
    using enum PositionMapping::Axis;
    type.Values({{"None", None}, {"X_Position", X_Position}, {"Y_Position", Y_Position}, {"Z_Position", Z_Position}});
}

void PositionMapping::Describe(TypeBuilder<PositionMapping>& type) {
    type.Field("getPosition", &PositionMapping::getPosition);
    type.Field("getBounds", &PositionMapping::getBounds);
    type.Field("setBounds", &PositionMapping::setBounds);
    type.Field("mapXPositionTo", &PositionMapping::mapXPositionTo);
    type.Field("mapYPositionTo", &PositionMapping::mapYPositionTo);
    type.Field("mapZPositionTo", &PositionMapping::mapZPositionTo);
}

// A handle at 11 on a side from 8 to 12 has a share of 0.75, which on a side from -10 to 10 gives
// 5. Axes that nothing drives keep the value passed in.
Vector3 PositionMapping::Mapped(Vector3 position) const {
    const Bounds from = BoxOf(*getBounds), to = BoxOf(*setBounds);
    const Axis drives[] = {mapXPositionTo, mapYPositionTo, mapZPositionTo};
    for (int axis = 0; axis < 3; ++axis) {
        if (drives[axis] == Axis::None) continue;
        // Relies on the order of Axis: Y_Position less X_Position gives 1, the index of y.
        const int driven = static_cast<int>(drives[axis]) - static_cast<int>(Axis::X_Position);
        position[driven] = CoordinateAt(to, ShareOf(from, getPosition->Position(), axis), driven);
    }
    return position;
}

void MapObjectPositions::Describe(TypeBuilder<MapObjectPositions>& type) {
    type.Base<PositionMapping>();
    type.Field("setPosition", &MapObjectPositions::setPosition);
}

void MapObjectPositions::OnFrame() { setPosition->SetPosition(Mapped(setPosition->Position())); }

void MapPositionsWithPhysics::Describe(TypeBuilder<MapPositionsWithPhysics>& type) {
    type.Base<PositionMapping>();
    type.Field("setPosition", &MapPositionsWithPhysics::setPosition);
    type.Field("moveSpeed", &MapPositionsWithPhysics::moveSpeed);
}

void MapPositionsWithPhysics::OnFixedStep() {
    // Enough to close the whole gap in one step. The handle has to be read before PlaceHandle
    // overwrites it, or its own move would be lost.
    setPosition->SetVelocity((GetNewPosition() - setPosition->Position()) / Time::FixedDelta);
    PlaceHandle();
}

Vector3 MapPositionsWithPhysics::GetNewPosition() const { return Mapped(setPosition->Position()); }

void MapPositionsWithPhysics::PlaceHandle() {
    const Bounds from = BoxOf(*setBounds), to = BoxOf(*getBounds);
    const Vector3 body = setPosition->Position();
    Vector3 handle;
    for (int axis = 0; axis < 3; ++axis) handle[axis] = CoordinateAt(to, ShareOf(from, body, axis), axis);
    getPosition->SetPosition(handle);
}
