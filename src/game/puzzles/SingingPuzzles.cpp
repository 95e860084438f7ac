/*
 * Turns the player's singing inside a trigger volume into progress on a puzzle, with sound and
 * vibration to match. The shared base tracks whether she is inside, and each puzzle reads the
 * singing input for itself in `OnFrame`. The trumpet part keeps a timer that singing pushes on,
 * and takes its animation, collider and float grid from the resulting progress. The sun sets the
 * direction of its animation instead, and holds her still while it rises; `SunIsOn` marks it
 * complete.
 */
#include "game/puzzles/SingingPuzzles.h"

#include "engine/animation/Animator.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/input/Haptics.h"
#include "engine/input/InputPlayer.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/types/TypeBuilder.h"
#include "game/flow/SavingAndLoading.h"
#include "game/input/InputHandler.h"
#include "game/input/MappedConsts.h"
#include "game/player/PlayerController.h"
#include "game/player/floatgrid/FloatGridManager.h"
#include "game/values/Variables.h"

using namespace engine;
using Refactor::InputHandler;

namespace {

constexpr AnimatorId AnimationProgress("animationProgress"), AnimationSpeed("animationSpeed");
const PropertyId GlowColor("_GlowColor");
constexpr float ShineFadeSeconds = 0.5f;
constexpr float VibrationStep = 0.01f;  ///< In each frame.

struct VolumeEase {
    float target, rate;
};
/// A puzzle's voice dies away in every frame, and swells against that while she sings.
constexpr VolumeEase DieAway{0, 2}, Swell{1, 4};

void EaseVolume(float& volume, VolumeEase ease, Ref<SoundEmitter> emitter, std::string_view parameter) {
    volume = Math::Lerp(volume, ease.target, ease.rate * Time::Delta());
    if (emitter) emitter->SetParameter(parameter, volume);
}

}  // namespace

void SingingPuzzle::Describe(TypeBuilder<SingingPuzzle>& type) {
    type.Field("leftShoulderLeft", &SingingPuzzle::leftShoulderLeft);
    type.Field("playerInsideTrigger", &SingingPuzzle::playerInsideTrigger).Transient();
}

void SingingPuzzle::OnTriggerEnter(Collider& other) {
    if (other.Owner().HasTag("Player")) playerInsideTrigger = true;
}

void SingingPuzzle::OnTriggerExit(Collider& other) {
    if (other.Owner().HasTag("Player")) playerInsideTrigger = false;
}

void FixTrumpetPart::Describe(TypeBuilder<FixTrumpetPart>& type) {
    using Self = FixTrumpetPart;
    type.Base<SingingPuzzle>();
    type.Field("onlyAssembleWhenSingingUp", &Self::onlyAssembleWhenSingingUp);
    type.Field("singingInputThreshold", &Self::singingInputThreshold).Range(0, 1);
    type.Field("assemblyVibrationAmount", &Self::assemblyVibrationAmount);
    type.Field("animator", &Self::animator);
    type.Field("singingOnTrumpetPart", &Self::singingOnTrumpetPart);
    type.Field("partAssembled", &Self::partAssembled);
    type.Field("assemblyClipName", &Self::assemblyClipName);
    type.Field("assemblyAnimationCurve", &Self::assemblyAnimationCurve);
    type.Field("assemblyTime", &Self::assemblyTime);
    type.Field("assemblyTimer", &Self::assemblyTimer);
    type.Field("assemblyProgress", &Self::assemblyProgress);
    type.Field("movementEaseOutTime", &Self::movementEaseOutTime);
    type.Field("setToSolved", &Self::setToSolved);
    type.Field("autoCompleteThreshold", &Self::autoCompleteThreshold).Range(0, 1);
    type.Field("floatGridAreaName", &Self::floatGridAreaName);
    type.Field("floatGridDisableThreshold", &Self::floatGridDisableThreshold).Range(0, 1);
    type.Field("floatGridDisabled", &Self::floatGridDisabled);
    type.Field("assembledCollider", &Self::assembledCollider);
    type.Field("colliderSinkDepth", &Self::colliderSinkDepth);
    type.Field("enableShineEffect", &Self::enableShineEffect);
    type.Field("shineMaterials", &Self::shineMaterials);
    type.Field("shineColor", &Self::shineColor);
    type.Field("fadeOutThreshold", &Self::fadeOutThreshold).Range(0, 1);
    type.Field("assemblySound", &Self::assemblySound);
    type.Field("assemblySoundEmitter", &Self::assemblySoundEmitter);
    type.Field("finishedSoundEmitter", &Self::finishedSoundEmitter);
}

void FixTrumpetPart::OnStart() {
    FloatGridManager::ChangeAreaState(floatGridAreaName, true);
    // The collider's place in the scene is where it ends up, so it must be read before the
    // collider is sunk.
    colliderEndPosition = assembledCollider->GetTransform().Position();
    colliderStartPosition = colliderEndPosition + Vector3::Down * colliderSinkDepth;
    assembledCollider->GetTransform().SetPosition(colliderStartPosition);

    singingOnTrumpetPart->Value = false;
    animator->Play(AnimatorId(assemblyClipName));
    SetShine(enableShineEffect ? shineColor : Color::Black);
    player = InputPlayer::Find(MappedConsts::Player::Player0);
    if (assemblySoundEmitter) assemblySoundEmitter->SetParameter(assemblySound, 0);
}

void FixTrumpetPart::OnFrame() {
    // The fade comes before `Assemble`, which may swell the volume again in the same frame.
    EaseVolume(assemblyVolume, DieAway, assemblySoundEmitter, assemblySound);
    // Stops the vibration that `HearSong` began in the frame before. If she is still singing, it
    // is started afresh below.
    if (std::exchange(vibrating, false)) player->StopVibration();

    // Completion is spread over frames: `Assemble` notes that the threshold is passed, the next
    // frame sets the shared flag, and the one after begins `Finish`. If the flag is already set
    // when the scene starts, the part assembles without any singing.
    if (partAssembled->Value) {
        Finish();
    } else if (passedAutoCompleteThreshold) {
        partAssembled->Value = true;
        singingOnTrumpetPart->Value = false;
    } else {
        Assemble();
    }

    if (!floatGridDisabled && assemblyProgress > floatGridDisableThreshold) {
        FloatGridManager::ChangeAreaState(floatGridAreaName, false);
    }
    // With a sink depth of 4 and a progress of 0.25, the collider has risen by 1 and is still 3
    // below its end.
    assembledCollider->GetTransform().SetPosition(Lerp(colliderStartPosition, colliderEndPosition, assemblyProgress));
}

bool FixTrumpetPart::IsSungAt() const {
    const float input = leftShoulderLeft->Value;
    // With a threshold of 0.5, an input of -0.8 counts only if singing down is allowed too. An
    // input equal to the threshold does not count.
    return playerInsideTrigger && (onlyAssembleWhenSingingUp ? input : std::abs(input)) > singingInputThreshold;
}

void FixTrumpetPart::HearSong() {
    InputHandler::DoVibration(assemblyVibrationAmount, 0, false);
    vibrating = true;
    EaseVolume(assemblyVolume, Swell, assemblySoundEmitter, assemblySound);
    // Refilled in each sung frame, so the slowing down is timed from the last one.
    easing = movementEaseOutTime;

    // `fadedOut` lets the fade start once; without it, every later sung frame would start another
    // set of routines.
    if (enableShineEffect && !fadedOut && assemblyProgress > fadeOutThreshold) {
        fadedOut = true;
        for (const Ref<Material>& material : shineMaterials) StartRoutine(FadeTo(material, ShineFadeSeconds));
    }
}

void FixTrumpetPart::Assemble() {
    singingOnTrumpetPart->Value = IsSungAt();
    if (singingOnTrumpetPart->Value) HearSong();
    else easing -= Time::Delta();

    // Leaves before the timer moves. `OnFrame` takes another branch from then on, so the finishing
    // sound is played once.
    if (assemblyProgress > autoCompleteThreshold) {
        passedAutoCompleteThreshold = true;
        if (finishedSoundEmitter) finishedSoundEmitter->Play();
        return;
    }
    easing = Math::Clamp(easing, 0, movementEaseOutTime);
    // `easing` serves as a speed. With an ease-out time of 2 seconds, half a second after she
    // stops the timer runs at 1.5 / 2 = 0.75 of full speed, and after 2 seconds it stands still.
    // It does not run back.
    AdvanceTimer(Time::Delta() * Math::Ratio(easing, movementEaseOutTime));
    animator->SetFloat(AnimationProgress, assemblyProgress);
}

// Runs the rest of the assembly at full speed, with no singing needed. Once solved, the timer is
// pinned to its end in each frame, since `AdvanceTimer` would otherwise carry it further. If
// `setToSolved` is set beforehand, the first call goes straight to the end.
void FixTrumpetPart::Finish() {
    AdvanceTimer(Time::Delta());
    if (assemblyProgress >= 0.999f) setToSolved = true;
    if (setToSolved) {
        passedAutoCompleteThreshold = true;
        assemblyTimer = assemblyTime;
        assemblyProgress = 1;
        if (enableShineEffect) SetShine(Color::Black);
    }
    animator->SetFloat(AnimationProgress, assemblyProgress);
}

void FixTrumpetPart::AdvanceTimer(float seconds) {
    assemblyTimer += seconds;
    // Progress is what the curve makes of the elapsed share of time, so the thresholds compare
    // with the curve's output and not with time.
    assemblyProgress = assemblyAnimationCurve.Evaluate(Math::Ratio(assemblyTimer, assemblyTime));
}

void FixTrumpetPart::SetShine(Color color) {
    for (const Ref<Material>& material : shineMaterials) material->SetColor(GlowColor, color);
}

Routine FixTrumpetPart::FadeTo(Ref<Material> material, float fadeTime) {
    for (float elapsed = 0; elapsed < fadeTime; elapsed += Time::Delta()) {
        material->SetColor(GlowColor, Lerp(shineColor, Color::Black, elapsed / fadeTime));
        co_await NextFrame();
    }
    // The loop ends when the elapsed time reaches or passes the limit, so its last colour falls
    // just short of black.
    material->SetColor(GlowColor, Color::Black);
}

void SingingSun::Describe(TypeBuilder<SingingSun>& type) {
    type.Base<SingingPuzzle>();
    type.Field("stateMachineObj", &SingingSun::stateMachineObj);
    type.Field("isCompleted", &SingingSun::isCompleted);
    type.Field("maxVibrationAmount", &SingingSun::maxVibrationAmount);
    type.Field("vibrationCurveIncrease", &SingingSun::vibrationCurveIncrease);
    type.Field("vibrationCurveDecrease", &SingingSun::vibrationCurveDecrease);
    type.Field("pressingLeftShoulderSound", &SingingSun::pressingLeftShoulderSound);
    type.Method("SunIsOn", &SingingSun::SunIsOn);
    type.Method("ResetParameter", &SingingSun::ResetParameter);
    type.Method("StopVibration", &SingingSun::StopVibration);
}

// The scene must have an object tagged "Player" by now. The sound emitter may be missing.
void SingingSun::OnStart() {
    animator = GetComponent<Animator>();
    sunSoundEmitter = GetComponent<SoundEmitter>();
    pc = SceneObject::FindWithTag("Player")->GetComponent<PlayerController>();
    if (sunSoundEmitter) sunSoundEmitter->SetParameter(pressingLeftShoulderSound, 0);
}

void SingingSun::OnFrame() {
    EaseVolume(sunVolume, DieAway, sunSoundEmitter, pressingLeftShoulderSound);
    const bool held = leftShoulderLeft->Value != 0;
    if (playerInsideTrigger && held) EaseVolume(sunVolume, Swell, sunSoundEmitter, pressingLeftShoulderSound);

    // Outside the volume the vibration dies down whether or not the sun is complete. Inside, a
    // completed sun no longer reacts to her.
    if (!playerInsideTrigger) RampVibrationDown();
    else if (!isCompleted) held ? Rise() : Sink();

    // The request is cleared as it is read, so each one takes off a single step, and the haptics
    // stop only if that brings the strength to zero.
    if (std::exchange(isStopVibrationTime, false) && ChangeVibration(-VibrationStep) <= 0) Haptics::Stop();
}

void SingingSun::OnTriggerExit(Collider& other) {
    SingingPuzzle::OnTriggerExit(other);
    // She can coast out of the volume while it holds her, and nothing would let her go there.
    if (other.Owner().HasTag("Player") && pc && !isCompleted) pc->enableMovement = true;
}

// Movement is taken away here and must be given back on each way out: by `Sink`, `SunIsOn` or
// leaving the volume.
void SingingSun::Rise() {
    pc->enableMovement = false;
    // At the ceiling a step of zero still sends the present strength, which keeps the vibration
    // going.
    ChangeVibration(vibrationAmount <= maxVibrationAmount ? VibrationStep : 0);
    animator->SetFloat(AnimationSpeed, 1);
}

void SingingSun::Sink() {
    // Letting go is handled in two frames. The first finds the speed still at 1 and turns it to
    // -1; the next finds it negative, frees her and starts to lower the vibration.
    if (animator->GetFloat(AnimationSpeed) > 0) {
        Haptics::Stop();
        SetDirection(-1);
    } else {
        pc->enableMovement = true;
        RampVibrationDown();
    }
}

void SingingSun::SetDirection(float animationSpeed) {
    animator->StopPlayback();
    animator->SetFloat(AnimationSpeed, animationSpeed);
}

void SingingSun::RampVibrationDown() {
    // Stops once the amount is below zero, so a long wait cannot push it far down and delay the
    // next rise.
    if (vibrationAmount >= 0) ChangeVibration(-VibrationStep);
}

// The amount is a place along the curve, and the strength returned is the curve's value there.
// Both are worked out even when vibration is switched off in the settings, which only holds back
// the output.
float SingingSun::ChangeVibration(float change) {
    vibrationAmount += change;
    const float strength = vibrationCurveIncrease.Evaluate(vibrationAmount);
    if (SavingAndLoading::VibrationEnabled()) InputHandler::DoVibration(strength, 0, false);
    return strength;
}

// Once `isCompleted` is set, `OnFrame` calls neither `Rise` nor `Sink`, so her movement has to be
// given back here.
void SingingSun::SunIsOn() {
    isCompleted = true;
    SetDirection(1);
    pc->enableMovement = true;
    if (stateMachineObj) stateMachineObj->Owner().SetActive(true);
}

void SingingSun::ResetParameter() {
    // With the speed at zero, `Sink` takes its second branch and frees her without turning the
    // animation back.
    if (animator) SetDirection(0);
}
