#include "game/fields/TSRBodyAddOns.h"

using namespace engine;

namespace Tessarine {
namespace {

using AlignDirection = TSR_AlignToForce::AlignDirection;

Vector3 SideOf(AlignDirection direction) {
    switch (direction) {
        case AlignDirection::Up: return Vector3::Up;
        case AlignDirection::Down: return Vector3::Down;
        case AlignDirection::Left: return Vector3::Left;
        case AlignDirection::Right: return Vector3::Right;
        case AlignDirection::Forward: return Vector3::Forward;
        case AlignDirection::Backward: return Vector3::Back;
    }
    return {};
}

}  // namespace

void TSRCollection::Add(Rigidbody& rigid, float gameTime, float timeEffected) {
    const auto known = std::ranges::find(effectedObjects, Ref(rigid), &EffectedObject::rigidbody);
    if (known != effectedObjects.end()) {
        known->gameTime = gameTime;
        known->timeEffected = timeEffected;
    } else {
        EffectedObject entry{rigid, {}, gameTime, timeEffected};
        SetEffectedObjectHistory(rigid, entry);
        effectedObjects.push_back(std::move(entry));
    }
    UpdateEffectedObject(rigid);
}

void TSRCollection::Sync() {
    for (EffectedObject& entry : effectedObjects) {
        if (entry.rigidbody && Time::Now() - entry.gameTime > entry.timeEffected) ResetEffectedObject(entry);
    }
}

void TSRPushListener::Describe(TypeBuilder<TSRPushListener>& type) {
    type.Field("enable", &TSRPushListener::enable);
    type.Field("filterProperties", &TSRPushListener::filterProperties);
}

void TSRPushListener::OnCreate() {
    TSR::OnApplyTSREvent += {this, &TSRPushListener::TSR_OnApplyTSREvent};
    tsr = GetComponent<TSR>();
}

void TSRPushListener::OnDestroy() { TSR::OnApplyTSREvent -= {this, &TSRPushListener::TSR_OnApplyTSREvent}; }

void TSRPushListener::TSR_OnApplyTSREvent(Ref<TSR> field, Ref<Rigidbody> body, Ref<Collider> coll) {
    if (!enable || !tsr || field != tsr || !body || !coll) return;
    if (filterProperties.ValidateFilters(*body, *coll)) OnPushed(*field, *body, *coll);
}

void TSR_NoGravity::Describe(TypeBuilder<TSR_NoGravity>& type) {
    type.Base<TSRPushListener>();
    type.Field("timeEffected", &TSR_NoGravity::timeEffected);
}

void Describe(TypeBuilder<AlignDirection>& type) {
    using enum AlignDirection;
    type.Values(
        {{"Up", Up}, {"Down", Down}, {"Left", Left}, {"Right", Right}, {"Forward", Forward}, {"Backward", Backward}});
}

void TSR_AlignToForce::Describe(TypeBuilder<TSR_AlignToForce>& type) {
    type.Base<TSRPushListener>();
    type.Field("alignDirection", &TSR_AlignToForce::alignDirection);
    type.Field("rotateSpeed", &TSR_AlignToForce::rotateSpeed);
    type.Field("angularVelocityDamping", &TSR_AlignToForce::angularVelocityDamping);
    type.Field("useClosestColliderHeightOffset", &TSR_AlignToForce::useClosestColliderHeightOffset);
}

Vector3 TSR_AlignToForce::GetRelativeAngles(Vector3 angles) {
    for (int axis = 0; axis < 3; ++axis) {
        if (angles[axis] > 180) angles[axis] -= 360;
    }
    return angles;
}

void TSR_AlignToForce::ApplyAlignment(const TSR& field, Rigidbody& body, const Collider& coll) const {
    const ForcePositionProperties& source = field.forcePositionProperties;
    const float heightOffset = useClosestColliderHeightOffset ? source.heightOffset : 0;
    const std::optional<Vector3> center =
        source.UsesColliders() ? field.ClosestForcePosition(body, coll, heightOffset) : GetTransform().Position();
    if (!center) return;

    const Quaternion rotation = body.Rotation();
    const Quaternion turn = Quaternion::FromTo(rotation * -SideOf(alignDirection), body.Position() - *center);
    const Vector3 localAngles = GetRelativeAngles((Inverse(rotation) * turn * rotation).EulerAngles());
    body.AddTorque(rotation * localAngles * rotateSpeed - body.AngularVelocity() * angularVelocityDamping);
}

}  // namespace Tessarine
