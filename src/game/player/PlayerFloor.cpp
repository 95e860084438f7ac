#include "game/player/PlayerFloor.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "game/player/floatgrid/FloatGridManager.h"

using namespace engine;

namespace {

constexpr float NoFloor = Math::Lowest;
constexpr float ProbeDepth = 1000;
constexpr float RestingGap = 0.01f;
constexpr float AheadDampingTime = 0.15f;
constexpr float NormalSharpness = 4;

}  // namespace

void PlayerFloor::Describe(TypeBuilder<PlayerFloor>& type) {
    type.Field("_lookAheadAmount", &PlayerFloor::_lookAheadAmount);
    type.Field("_movementSpeedScale", &PlayerFloor::_movementSpeedScale);
    type.Field("_yDampingTime", &PlayerFloor::_yDampingTime);
}

void PlayerFloor::Update(const CharacterController& capsule, LayerMask layers, Vector3 momentum, bool snap) {
    const Transform& transform = capsule.GetTransform();
    const Vector3 position = transform.Position();
    const Vector3 colliderNormal = ProbeColliders(capsule, layers);

    const float lookAhead = Math::Clamp(Length(Horizontal(momentum)) * _movementSpeedScale, 0, _lookAheadAmount);
    FollowFloatGrid(position, position + Horizontal(transform.Forward()) * lookAhead, snap);
    groundedOnFloatGrid = IsFloatGrid() && smoothFloatY + RestingGap >= position.y;

    const Vector3 normal = IsFloatGrid() ? FloatGridManager::GetNormal(position) : colliderNormal;
    smoothFloorNormal = snap ? normal : Slerp(smoothFloorNormal, normal, NormalSharpness * Time::Delta());
}

Vector3 PlayerFloor::ProbeColliders(const CharacterController& capsule, LayerMask layers) {
    const Vector3 head = capsule.GetTransform().Position() + Vector3::Up * capsule.Height();
    const auto hit =
        Physics::SphereCast(head, capsule.Radius(), Vector3::Down, ProbeDepth, layers, Physics::Triggers::Ignore);
    colliderY = hit ? hit->point.y : NoFloor;
    // What is steeper than she can walk is not the slope of her floor: the cast met a wall beside her, or the side of a
    // top at whose rim she stands, and her walk must not be slowed by it.
    const bool isSlope = hit && hit->normal.y >= Math::CosDeg(capsule.slopeLimit);
    return isSlope ? hit->normal : Vector3::Up;
}

void PlayerFloor::FollowFloatGrid(Vector3 position, Vector3 ahead, bool snap) {
    // `NoFloor` is a mark and not a height: smoothing toward it or away from it would overflow.
    const float here = FloatGridManager::GetHeight(position);
    if (snap || here == NoFloor || smoothFloatY == NoFloor) {
        smoothFloatY = _floorHeightAhead = here;
        _currentYVelocity = _currentFloorAheadVelocity = 0;
        return;
    }

    const float there = FloatGridManager::GetHeight(ahead);
    _floorHeightAhead = Math::SmoothDamp(_floorHeightAhead, there == NoFloor ? here : there, _currentFloorAheadVelocity,
                                         AheadDampingTime, Time::Delta());
    smoothFloatY =
        Math::SmoothDamp(smoothFloatY, (here + _floorHeightAhead) / 2, _currentYVelocity, _yDampingTime, Time::Delta());
}
