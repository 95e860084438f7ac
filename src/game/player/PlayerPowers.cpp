// The part of `PlayerController` that runs the snap, the magnet and the change of form.

#include "engine/render/ParticleSystem.h"
#include "game/fields/MagnetGrip.h"
#include "game/fields/TSR.h"
#include "game/player/APowerWobblePoint.h"
#include "game/player/ButterflyZone.h"
#include "game/player/PlayerAnimation.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerSounds.h"

using namespace engine;

namespace {

constexpr AnimatorId BPower("BPower");
/// Seconds after which a magnet that has hold of nothing goes off.
constexpr float MagnetPatience = 1.5f;

void SetAllActive(const std::vector<Ref<Transform>>& objects, bool active) {
    for (const Ref<Transform>& object : objects) {
        if (object) object->Owner().SetActive(active);
    }
}

}  // namespace

void PlayerController::RunPowers() {
    if (buttonB->Value) MagnetPower();
    if (buttonA->Value) APower();
    AdvanceOverrideLayer(bodyOverrideIndex, bodyOverrideWeight, timeBody, bodyOverrideWeightValue);
    AdvanceOverrideLayer(armOverrideIndex, armOverrideWeight, timeArm, armOverrideWeightValue);
    if (buttonX->Value && !xButtonBlocked) ButterflyTransition();
}

void PlayerController::APower() {
    if (!isSwarm) {
        sounds->PlaySnapSound();
        snapParticlesPowerA->Play();
        aPowerWobblePoint->Wobble();
        playerAnimation->SetTriggerPowerA();
    }
    OnPlayerSpellSend.Invoke(bool(isSwarm));
}

void PlayerController::MagnetPower() {
    if (isPowerB) return DeactiveMagnet();

    // Her magnet reaches ahead of her, and a rail's handle is taken wherever she stands in its grip: she turns to it.
    if (const Ref<MagnetGrip> grip = MagnetGrip::Admitting(GetTransform().Position()))
        FaceAlong(grip->GetTransform().Position() - GetTransform().Position());
    InitializeBPower(true);
    powerBParticles->Play();
    sounds->PlayMagnetSound(true);
    snapParticlesPowerB->Play();
    playerAnimation->SetBool(BPower, true);
    armOverrideWeightValue = 0;
    isPowerB = true;
    playerAnimation->SetLayerWeight(armOverrideIndex, 0);
    timeBody = 0;
    // Each switching on has its full patience: the check of a magnet switched off and on again would end it early.
    StopRoutine(magnetCheck);
    magnetCheck = StartRoutine(MagnetCheck());
}

void PlayerController::DeactiveMagnet() {
    InitializeBPower(false);
    powerBParticles->Stop();
    sounds->PlayMagnetSound(false);
    playerAnimation->SetBool(BPower, false);
    bodyOverrideWeightValue = 0;
    timeArm = 0;
    isPowerB = false;
}

void PlayerController::InitializeBPower(bool enable) {
    SetAllActive(activateObjects, enable);
    SetAllActive(deactivateObjects, !enable);
}

Routine PlayerController::MagnetCheck() {
    for (float elapsed = 0; elapsed < MagnetPatience; elapsed += Time::Delta()) {
        if (!isPowerB) co_return;
        co_await NextFrame();
    }
    if (Tessarine::TSR::ForceApplied == 0) DeactiveMagnet();
}

void PlayerController::FaceAlong(Vector3 way) {
    const Vector3 heading = Normalized(Horizontal(way));
    if (heading == Vector3::Zero) return;
    GetTransform().SetRotation(Quaternion::LookRotation(heading));
    playerVariables->playerRotation->Value = GetTransform().Rotation();
}

void PlayerController::AdvanceOverrideLayer(int layer, const Curve& curve, float& time, float& weight) {
    if (time >= 1) return;
    time = Math::Clamp01(time + Time::Delta());
    weight = curve.Evaluate(time);
    playerAnimation->SetLayerWeight(layer, weight);
}

void PlayerController::SetIsASwarmOfButterflys(bool swarm) {
    isSwarm = swarm;
    OnPlayerButterflyChange.Invoke();
}

void PlayerController::ButterflyTransition() {
    // The zones let go of her as soon as they hear of the change, so they must be asked before it.
    if (!IsWarping()) StartRoutine(BlockXButton(isSwarm && !ButterflyZone::ValidPos()));
}

Routine PlayerController::BlockXButton(bool moveBack) {
    SetIsASwarmOfButterflys(!isSwarm);
    if (isSwarm && isPowerB) DeactiveMagnet();

    xButtonBlocked = true;
    if (moveBack) co_await MoveBack();
    else co_await Seconds{buttonCoolDown};
    xButtonBlocked = false;
}

/// Puts her back where a human may stand. The body, and with it the camera, glides after her in one second.
Routine PlayerController::MoveBack() {
    Transform& transform = GetTransform();
    const Ref<Transform> lookAt = transform.Child(0);
    const Vector3 localPos = lookAt->LocalPosition();
    const Quaternion localRotation = lookAt->LocalRotation();
    const Vector3 start = transform.Position() + localPos;
    lookAt->SetParent({});

    // A level heading, or she would stay tilted until she next walks.
    const Vector3 way = lastValidPos - transform.Position();
    transform.SetPosition(lastValidPos);
    FaceAlong(way);
    playerVariables->playerRotation->Value = transform.Rotation();

    for (float t = 0; t < buttonCoolDown;) {
        t += Time::Delta();
        lookAt->SetPosition(Lerp(start, transform.TransformPoint(localPos), Math::SmoothStep(t)));
        lookAt->SetRotation(transform.Rotation() * localRotation);
        co_await NextFrame();
    }
    lookAt->SetParent(transform);
    lookAt->SetSiblingIndex(0);
    lookAt->SetLocalPosition(localPos);
    lookAt->SetLocalRotation(localRotation);
}
