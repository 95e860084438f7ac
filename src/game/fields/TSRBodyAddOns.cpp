/*
 * Lets components react to the pushes of the field on their own object. `TSRPushListener`
 * subscribes to the static event that all fields share, drops what comes from other fields or
 * fails its filters, and passes the rest to `OnPushed`. Derived add-ons apply their effect there,
 * during the physics step and right after the field's own force. Effects that must wear off go
 * through `TSRCollection`, which needs regular `Sync` calls to end them.
 */
#include "game/fields/TSRBodyAddOns.h"

#include "engine/physics/CharacterController.h"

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
    // Reached only by a value outside the enumeration.
    return {};
}

}  // namespace

void TSRCollection::Add(Rigidbody& rigid, float gameTime, float timeEffected) {
    const auto known = std::ranges::find(effectedObjects, Ref(rigid), &EffectedObject::_rigidbody);
    if (known != effectedObjects.end()) {
        known->GameTime = gameTime;
        known->TimeEffected = timeEffected;
    } else {
        EffectedObject entry{rigid, {}, gameTime, timeEffected};
        // Runs only for a new body and before the effect is applied, so the history can record the
        // untouched state. A later push renews just the times.
        SetEffectedObjectHistory(rigid, entry);
        effectedObjects.push_back(std::move(entry));
    }
    // Applied again for known bodies too, because `Sync` may have undone the effect since their
    // last push.
    UpdateEffectedObject(rigid);
}

void TSRCollection::Sync() {
    for (EffectedObject& entry : effectedObjects) {
        // With a push at 10 s and a `TimeEffected` of 3, the reset starts once the clock is past
        // 13 s.
        if (entry._rigidbody && Time::Now() - entry.GameTime > entry.TimeEffected) ResetEffectedObject(entry);
    }
}

void TSRPushListener::Describe(TypeBuilder<TSRPushListener>& type) {
    type.Field("enable", &TSRPushListener::Enable);
    type.Field("filterProperties", &TSRPushListener::_filterProperties);
}

void TSRPushListener::OnCreate() {
    TSR::OnApplyTSREvent += {this, &TSRPushListener::TSR_OnApplyTSREvent};
    tsr = GetComponent<TSR>();
}

// The event is static and outlives this component, so the pair added in `OnCreate` has to be taken
// out again.
void TSRPushListener::OnDestroy() { TSR::OnApplyTSREvent -= {this, &TSRPushListener::TSR_OnApplyTSREvent}; }

void TSRPushListener::TSR_OnApplyTSREvent(Ref<TSR> field, Ref<Rigidbody> body, Ref<Collider> coll) {
    if (!Enable || !tsr || field != tsr || !body || !coll) return;
    if (_filterProperties.ValidateFilters(*body, *coll)) OnPushed(*field, *body, *coll);
}

void TSR_NoGravity::Describe(TypeBuilder<TSR_NoGravity>& type) {
    type.Base<TSRPushListener>();
    type.Field("timeEffected", &TSR_NoGravity::TimeEffected);
}

void Describe(TypeBuilder<AlignDirection>& type) {
    using enum AlignDirection;
    type.Values(
        {{"Up", Up}, {"Down", Down}, {"Left", Left}, {"Right", Right}, {"Forward", Forward}, {"Backward", Backward}});
}

void TSR_AlignToForce::Describe(TypeBuilder<TSR_AlignToForce>& type) {
    type.Base<TSRPushListener>();
    type.Field("alignDirection", &TSR_AlignToForce::_alignDirection);
    type.Field("rotateSpeed", &TSR_AlignToForce::RotateSpeed);
    type.Field("angularVelocityDamping", &TSR_AlignToForce::AngularVelocityDamping);
    type.Field("useClosestColliderHeightOffset", &TSR_AlignToForce::UseClosestColliderHeightOffset);
}

Vector3 TSR_AlignToForce::GetRelativeAngles(Vector3 angles) {
    for (int axis = 0; axis < 3; ++axis) {
        // Makes the body turn the short way: 350 becomes -10, while 180 stays. One subtraction is
        // enough for angles up to 360.
        if (angles[axis] > 180) angles[axis] -= 360;
    }
    return angles;
}

void TSR_AlignToForce::ApplyAlignment(const TSR& field, Rigidbody& body, const Collider& coll) const {
    const ForcePositionProperties& source = field._forcePositionProperties;
    const float heightOffset = UseClosestColliderHeightOffset ? source.HeightOffset : 0;
    const std::optional<Vector3> center =
        source.UsesColliders() ? field.ClosestForcePosition(body, coll, heightOffset) : GetTransform().Position();
    if (!center) return;

    const Quaternion rotation = body.Rotation();
    // Turns the opposite side to point away from the centre, which brings the chosen side to face
    // it. For `Down` on a body above the centre, its up is turned to point straight up.
    const Quaternion turn = Quaternion::FromTo(rotation * -SideOf(_alignDirection), body.Position() - *center);
    // The turn is expressed in the body's own axes to read its angles, and the next line rotates
    // them back into world space. With 30 degrees left and a `RotateSpeed` of 1, the torque is 30
    // before damping.
    const Vector3 localAngles = GetRelativeAngles((Inverse(rotation) * turn * rotation).EulerAngles());
    body.AddTorque(rotation * localAngles * RotateSpeed - body.AngularVelocity() * AngularVelocityDamping);
}

void TSR_KeepPace::Describe(TypeBuilder<TSR_KeepPace>& type) { type.Base<TSRPushListener>(); }

// Looked up once; without a character above it, the add-on does nothing.
void TSR_KeepPace::OnStart() { carrier = GetComponentInParent<CharacterController>(); }

void TSR_KeepPace::OnPushed(const TSR& field, Rigidbody& body, const Collider&) {
    // The field has already subtracted the body's velocity times the damping. With a damping of 2
    // and both moving at 3, that is -6 + 6 = 0, so only the difference in pace is braked. The
    // force mode has to match the field's for the two to cancel.
    if (carrier) body.AddForce(carrier->Velocity() * field.VelocityDamping, field._forceMode);
}

}  // namespace Tessarine
