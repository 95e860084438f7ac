/*
 * Components that feed a moving point, a player in a trigger or a rolling ball into material,
 * animator and sound parameters. In `EaseInOutAnim` the trigger callbacks decide whether the
 * player is present, and the stick decides in each frame whether one shared timer rises or falls.
 * `BallPitch` smooths its readings over several frames before it turns them into sound.
 */
#include "game/player/scene/SceneHelpers.h"

#include "engine/animation/Animator.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/input/GamePad.h"

using namespace engine;

namespace {

bool NameContains(const Object& object, std::string_view text) { return object.Name().find(text) != std::string::npos; }
// Matches part of the name, and case counts: "PLAYER_Body" is the player, "Player" is not.
bool IsPlayer(const Collider& collider) { return NameContains(collider, "PLAYER"); }

}  // namespace

void SetDeformPoint::Describe(TypeBuilder<SetDeformPoint>& type) {
    type.Field("point", &SetDeformPoint::point);
    type.Field("createMaterialInstance", &SetDeformPoint::createMaterialInstance);
}

void SetDeformPoint::OnStart() {
    Renderer& renderer = *GetComponent<Renderer>();
    baseMaterial = renderer.SharedMaterial();
    material = createMaterialInstance ? Ref(renderer.MaterialInstance()) : baseMaterial;
}

void SetDeformPoint::OnFrame() {
    // Static, so that the property's name is resolved once and not in every frame.
    static const PropertyId DeformPoint("_SurfaceNoiseSphericalDeformPoint");
    material->SetVector(DeformPoint, WithW(point->Position(), 0));
}

void EaseInOutAnim::Describe(TypeBuilder<EaseInOutAnim>& type) {
    type.Field("animr", &EaseInOutAnim::animr);
    type.Field("eventEmitterRef", &EaseInOutAnim::eventEmitterRef);
    type.Field("nameParameterAnimator", &EaseInOutAnim::nameParameterAnimator);
    type.Field("parameterNameSound", &EaseInOutAnim::parameterNameSound);
    type.Field("maxValueCurve", &EaseInOutAnim::maxValueCurve);
    type.Field("easyInOutCurve", &EaseInOutAnim::easyInOutCurve);
    type.Field("curveMultiplierEasyIn", &EaseInOutAnim::curveMultiplierEasyIn);
    type.Field("curveMultiplierEasyOut", &EaseInOutAnim::curveMultiplierEasyOut);
    type.Field("timer", &EaseInOutAnim::timer);
}

void EaseInOutAnim::OnCreate() {
    if (!eventEmitterRef) return;
    eventEmitterRef = GetComponent<SoundEmitter>();
    eventEmitterRef->Play();
}

void EaseInOutAnim::OnStart() {
    if (eventEmitterRef) eventEmitterRef->SetParameter(parameterNameSound, 0);
}

void EaseInOutAnim::OnFrame() {
    // A resting stick runs the timer down even while the player is still in the trigger. With the
    // stick held outside the trigger neither branch runs, and the timer keeps its value.
    if (GamePad::Axis().RightStick == Vector2::Zero) RunDown();
    else if (isTrigger) WindUp();
}

void EaseInOutAnim::OnTriggerEnter(Collider& other) {
    if (!IsPlayer(other)) return;
    isTrigger = true;
    // Each entry winds up from the start again; `OnTriggerStay` leaves the timer alone.
    timer = 0;
}

void EaseInOutAnim::OnTriggerStay(Collider& other) {
    // Sets the flag again if one of several player colliders has left while another is still
    // inside.
    if (IsPlayer(other)) isTrigger = true;
}

void EaseInOutAnim::OnTriggerExit(Collider& other) {
    if (IsPlayer(other)) isTrigger = false;
}

void EaseInOutAnim::WindUp() {
    if (NameContains(*this, "Door")) {
        timer += Time::Delta();
        // Writing the maximum straight away makes the check below return, so the curve has no part
        // in opening a door. The timer still counts, which gives `RunDown` a time to run back
        // from.
        animr->SetFloat(nameParameterAnimator, maxValueCurve);
        animr->Play("DoorPianistHouse");
    }
    // The timer stops with the parameter. If it went on growing at the maximum, running down would
    // first have to work off the excess.
    if (animr->GetFloat(nameParameterAnimator) >= maxValueCurve) return;
    timer += curveMultiplierEasyIn * Time::Delta();
    ShowTimer();
}

void EaseInOutAnim::RunDown() {
    if (timer > Time::Delta()) timer -= curveMultiplierEasyOut * Time::Delta();
    ShowTimer();
}

void EaseInOutAnim::ShowTimer() {
    // The animator gets the eased value, but the sound gets the raw timer, so the sound's
    // parameter has to be scaled in seconds of the timer.
    animr->SetFloat(nameParameterAnimator, easyInOutCurve.Evaluate(timer));
    if (!eventEmitterRef) return;
    eventEmitterRef->SetParameter(parameterNameSound, timer);
    eventEmitterRef->Play();
}

void PianistMusicEventsController::Describe(TypeBuilder<PianistMusicEventsController>& type) {
    type.Field("eventEmitterRef", &PianistMusicEventsController::eventEmitterRef);
    type.Method("Play", &PianistMusicEventsController::Play);
}

void PianistMusicEventsController::Play() { eventEmitterRef->Play(); }

void BallPitch::Describe(TypeBuilder<BallPitch>& type) {
    type.Field("pitchMulti", &BallPitch::pitchMulti);
    type.Field("volumeMulti", &BallPitch::volumeMulti);
}

void BallPitch::OnStart() {
    emitter = GetComponent<SoundEmitter>();
    rB = GetComponent<Rigidbody>();
    oldRot = GetTransform().Rotation();
}

void BallPitch::OnLateFrame() {
    constexpr float Sharpness = 12, MaxPitch = 10, MaxVolume = 100;

    const Quaternion rotation = GetTransform().Rotation();
    // The exchange stores the new rotation in every frame, even while the body is kinematic.
    // Otherwise the first frame of rolling would count all the turning done in the meantime.
    const float turned = Angle(std::exchange(oldRot, rotation), rotation);
    const bool rolling = !rB->IsKinematic();
    // The part of the remaining gap that is closed in this frame. At 1/60 s it is 12 / 60 = 0.2,
    // so a `velocity` heading for 5 goes 0, 1, 1.8. The clamp keeps frames longer than 1/12 s from
    // overshooting.
    const float share = Math::Clamp01(Sharpness * Time::Delta());
    angleChange += Math::DeltaAngle(angleChange, rolling ? turned / Time::Delta() : 0) * share;
    // A kinematic body aims for 0 and not for its own speed, so the sound fades out instead of
    // being cut off.
    velocity = Math::Lerp(velocity, rolling ? Length(rB->Velocity()) : 0, share);

    const float ballPitch = Math::Clamp(angleChange * pitchMulti, 0, MaxPitch);
    // With the default multiplier a speed of 10 gives 35, and the limit is reached at about 28.6.
    const float ballVolume = Math::Clamp(velocity * volumeMulti, 0, MaxVolume);
    emitter->SetParameter("BallPitch", ballPitch);
    emitter->SetParameter("BallVolume", ballVolume);
}
