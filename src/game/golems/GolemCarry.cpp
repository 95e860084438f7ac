/*
 * Moves a load between the ground and a golem's hands, and keeps the golem's arm animation in
 * step. On contact the load offers itself to a following golem's carrier, which in turn asks the
 * load to begin its lift; after that the load moves itself, frame by frame. The carrier's
 * isCarrying turns true at once, but the load's beingCarried waits for the end of the lift. A drop
 * asked for in between is therefore refused by the load and changes nothing on either side.
 */
#include "game/golems/GolemCarry.h"

#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/types/TypeBuilder.h"
#include "game/golems/Golem.h"
#include "game/golems/GolemStates.h"
#include "game/golems/Nearest.h"

using namespace engine;

namespace {

constexpr float GroundProbeHeight = 15, GroundProbeLength = 50;

bool IsGrabArea(const Collider& collider) { return collider.Name() == "GrabPowerArea"; }

}  // namespace

void GolemCarryable::Describe(TypeBuilder<GolemCarryable>& type) {
    type.Field("carryableRigidbody", &GolemCarryable::carryableRigidbody);
    type.Field("beingCarried", &GolemCarryable::beingCarried).Transient();
    type.Field("pickupTime", &GolemCarryable::pickupTime).AtLeast(0);
    type.Field("dropTime", &GolemCarryable::dropTime).AtLeast(0);
}

void GolemCarryable::OnFrame() {
    if (beingCarried) HoldAt(pickupTargetTransform->Position(), pickupTargetTransform->Rotation());
    else if (pickingUp) Lift();
    else if (dropping) Lower();
}

void GolemCarryable::OnTriggerEnter(Collider& other) {
    if (beingCarried) {
        if (IsGrabArea(other)) inGrabArea = true;
    } else if (const Ref<Golem> golem = Golem::TaggedOf(other)) {
        // The carrier may still decline: it does so if its arms are full or if this load is
        // already on its way up.
        if (golem->CurrentStateName() == Follow_GolemState::Id && golem->golemCarry) golem->golemCarry->PickUp(this);
    }
}

void GolemCarryable::OnTriggerExit(Collider& other) {
    if (IsGrabArea(other)) inGrabArea = false;
}

bool GolemCarryable::PickUp(Transform& target) {
    if (pickingUp || beingCarried) return false;
    pickingUp = true;
    // Ends a lowering that is still under way. Left set, the flag would wait behind the lift and
    // the carry in OnFrame, and after a plain Drop the load would be pulled toward the old
    // dropTarget.
    dropping = false;
    pickupCountdown = pickupTime;
    pickupTargetTransform = target;
    startPosition = GetTransform().Position();
    startRotation = GetTransform().Rotation();
    return true;
}

bool GolemCarryable::Drop(Vector3 targetPoint) {
    if (!beingCarried || pickingUp) return false;
    beingCarried = false;
    // The body stays kinematic for now. Lower hands it back to physics when the countdown has run
    // out.
    dropping = true;
    dropCountdown = dropTime;
    dropTarget = targetPoint;
    startPosition = GetTransform().Position();
    return true;
}

bool GolemCarryable::Drop() {
    if (!beingCarried || pickingUp) return false;
    beingCarried = false;
    SetHeld(false);
    return true;
}

void GolemCarryable::Lift() {
    pickupCountdown -= Time::Delta();
    const float left = Math::Ratio(pickupCountdown, pickupTime);
    const Transform& hands = *pickupTargetTransform;
    // The blend runs from the hands back to the start, so a shrinking share brings the load in:
    // with 0.075 of 0.3 seconds left the share is 0.25, and three quarters of the way are done.
    // The hands are read anew each frame, so the load follows a golem that walks on.
    HoldAt(Lerp(hands.Position(), startPosition, left), Lerp(hands.Rotation(), startRotation, left));
    if (left <= 0) beingCarried = true, pickingUp = false;
}

void GolemCarryable::Lower() {
    dropCountdown -= Time::Delta();
    const float left = Math::Ratio(dropCountdown, dropTime);
    // Only the position is blended; the load keeps the rotation it was carried with. On the last
    // frame it is released from where the frame before left it.
    if (left > 0) return GetTransform().SetPosition(Lerp(dropTarget, startPosition, left));
    SetHeld(false);
    dropping = false;
}

void GolemCarryable::HoldAt(Vector3 position, Quaternion rotation) {
    // Comes before the move, so that gravity and collisions do not work against the position set
    // here.
    SetHeld(true);
    GetTransform().SetPosition(position);
    GetTransform().SetRotation(rotation);
}

void GolemCarryable::SetHeld(bool held) {
    carryableRigidbody->SetKinematic(held);
    carryableRigidbody->SetUseGravity(!held);
}

void GolemCarry::Describe(TypeBuilder<GolemCarry>& type) {
    type.Field("carryPoint", &GolemCarry::carryPoint);
    type.Field("pickupTime", &GolemCarry::pickupTime).AtLeast(0);
    type.Field("isCarrying", &GolemCarry::isCarrying).Transient();
    type.Field("layerWeightCurve", &GolemCarry::layerWeightCurve);
    type.Field("dropDistance", &GolemCarry::dropDistance);
    type.Field("targetCarryables", &GolemCarry::targetCarryables);
    type.Method("PickUp", &GolemCarry::PickUp);
    type.Method("Drop", &GolemCarry::Drop);
    type.Method("Steal", &GolemCarry::Steal);
}

void GolemCarry::OnStart() {
    golem = GetComponent<Golem>();
    animator = golem->animator;
    upperBodyLayerIndex = animator->GetLayerIndex("UpperBodyOverride");
}

void GolemCarry::OnFrame() {
    if (Input::GetKeyDown(KeyCode::K)) Drop();
    if (!isCarrying && !golem->targetOverride) {
        // Fills only an empty targetOverride. A target that is already set stays, and no nearer
        // carryable is looked for meanwhile.
        if (const auto nearest = FindNearestCarryable()) golem->targetOverride = nearest->GetTransform();
    }
    if (animating) isCarrying ? RaiseArms() : LowerArms();
}

void GolemCarry::RaiseArms() {
    animationCountdown -= Time::Delta();
    animating = animationCountdown > 0;
    // Progress grows as the countdown falls: with a pickupTime of 0.5 and 0.2 seconds left it is
    // 0.6. The last frame sets the full weight of 1, wherever the curve ends.
    const float progress = Math::InverseLerp(pickupTime, 0, animationCountdown);
    animator->SetLayerWeight(upperBodyLayerIndex, animating ? layerWeightCurve.Evaluate(progress) : 1);
}

void GolemCarry::LowerArms() {
    // A golem robbed while it was stone keeps its arms up until it is stone no longer. The frame
    // that finds this out still returns, so the arms fall one frame later.
    if (waitingTillUnpetrified) {
        waitingTillUnpetrified = golem->IsPetrified();
        return;
    }
    animating = false;
    animator->SetTrigger("Drop");
    animator->SetLayerWeight(upperBodyLayerIndex, 0);
}

void GolemCarry::PickUp(Ref<GolemCarryable> golemCarryable) {
    // The load is asked before anything changes here, so a refusal leaves the carrier as it was.
    if (isCarrying || !golemCarryable->PickUp(*carryPoint)) return;
    animator->SetTrigger("PickUp");
    currentCarryable = golemCarryable;
    isCarrying = animating = true;
    animationCountdown = pickupTime;
}

void GolemCarry::Drop() {
    if (!isCarrying) return;
    const Vector3 ahead = GetTransform().Position() + GetTransform().Forward() * dropDistance;
    // The ray starts 15 above the spot ahead and is 50 long, so it finds ground down to 35 below
    // that spot. Without a hit the load goes to the spot itself.
    const auto ground = Physics::Raycast(ahead + Vector3::Up * GroundProbeHeight, Vector3::Down, GroundProbeLength);
    if (!currentCarryable->Drop(ground ? ground->point : ahead)) return;
    isCarrying = false;
    animating = true;
}

void GolemCarry::Steal() {
    // The load's Drop stands last because it acts: it must not run unless the other two conditions
    // hold.
    if (!isCarrying || !currentCarryable->inGrabArea || !currentCarryable->Drop()) return;
    waitingTillUnpetrified = golem->IsPetrified();
    isCarrying = false;
    animating = true;
}

Ref<GolemCarryable> GolemCarry::FindNearestCarryable() const {
    return Nearest(targetCarryables, GetTransform().Position());
}
