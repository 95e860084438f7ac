/*
 * Carries data both ways between the shared player assets and the animator. Each frame
 * `PlayerAnimation` turns movement, momentum, flight and singing into animator parameters and a
 * layer weight. In return, `PlayerAnimationStateBehaviour` reports the states that the animator
 * enters or leaves to `PlayerAnimationStateSetter`, which stores them in an asset and also
 * publishes the root motion. `PlayerAnimation` copies that root motion at the end of its frame for
 * others to read.
 */
#include "game/player/PlayerAnimation.h"

#include "engine/animation/Animator.h"
#include "engine/platform/Log.h"

using namespace engine;
using namespace Refactor;

namespace {

namespace parameters {
constexpr AnimatorId StateIndex("stateIndex"), MoveSpeed("moveSpeed"), FlyAmountY("flyAmountY"), TurnAngle("turnAngle");
constexpr AnimatorId IsFlying("isFlying"), FingerSnap("FingerSnap"), CancelJump("cancelJump");
}  // namespace parameters

constexpr float SlowestRootMotion = 0.01f;
// Multiplied by the frame time, these give the share of the remaining gap that is closed in one
// frame.
constexpr float MoveSpeedSharpness = 40, FlyAmountSharpness = 10;
constexpr float MaxFlyAmount = 10;
// Per second, so the sing layer takes about a third of a second to come in and half a second to
// go.
constexpr float SingFadeInRate = 3, SingFadeOutRate = 2;

}  // namespace

void PlayerAnimationStateSetter::Describe(TypeBuilder<PlayerAnimationStateSetter>& type) {
    type.Requires<Animator>();
    type.Field("playerAnimationState", &PlayerAnimationStateSetter::playerAnimationState);
    type.Field("rootMotionVelocity", &PlayerAnimationStateSetter::rootMotionVelocity);
    type.Method("SetAnimationState", &PlayerAnimationStateSetter::SetAnimationState);
}

void PlayerAnimationStateSetter::OnCreate() { animator = GetComponent<Animator>(); }

void PlayerAnimationStateSetter::OnAnimatorMove() {
    // Squared lengths are compared, which saves a root: the limit of 0.01 becomes 0.0001.
    hasRootMotion = LengthSquared(animator->Velocity()) > Math::Square(SlowestRootMotion);
    // Motion at or below the limit is published as exactly zero, so that a trace of drift does not
    // reach the readers.
    rootMotionVelocity->Value = hasRootMotion ? animator->Velocity() : Vector3::Zero;
}

void PlayerAnimationStateBehaviour::Describe(TypeBuilder<PlayerAnimationStateBehaviour>& type) {
    type.Base<StateBehaviour>();
    type.Field("animState", &PlayerAnimationStateBehaviour::animState);
    type.Field("setStateOnEnter", &PlayerAnimationStateBehaviour::setStateOnEnter);
    type.Field("setStateOnExit", &PlayerAnimationStateBehaviour::setStateOnExit);
}

void PlayerAnimationStateBehaviour::OnStateEnter(Animator& animator, const AnimatorStateInfo&) {
    if (setStateOnEnter) Report(animator);
}

void PlayerAnimationStateBehaviour::OnStateExit(Animator& animator, const AnimatorStateInfo&) {
    if (setStateOnExit) Report(animator);
}

void PlayerAnimationStateBehaviour::Report(Animator& animator) {
    // Looked up at the first report, since the animator is only known from the callback, and then
    // kept. If none is found the report is dropped, and the next one looks again.
    if (!animationStateSetter) animationStateSetter = animator.GetComponent<PlayerAnimationStateSetter>();
    if (animationStateSetter) animationStateSetter->SetAnimationState(animState);
}

void PlayerAnimation::Describe(TypeBuilder<PlayerAnimation>& type) {
    type.Field("playerMoveMagnitude", &PlayerAnimation::playerMoveMagnitude);
    type.Field("playerRotationAngle", &PlayerAnimation::playerRotationAngle);
    type.Field("playerFlying", &PlayerAnimation::playerFlying);
    type.Field("singing", &PlayerAnimation::singing);
    type.Field("playerVariables", &PlayerAnimation::playerVariables);
    type.Field("playerStates", &PlayerAnimation::playerStates);
    type.Field("singAnimationEnabled", &PlayerAnimation::singAnimationEnabled);
    type.Field("animator", &PlayerAnimation::animator);
    type.Field("playerAnimationState", &PlayerAnimation::playerAnimationState);
    type.Field("targetPlayerAnimationState", &PlayerAnimation::targetPlayerAnimationState);
    type.Field("playerJumpVariables", &PlayerAnimation::playerJumpVariables);
}

void PlayerAnimation::OnCreate() {
    m_singLayerIndex = animator->GetLayerIndex("Sing");
    if (!singAnimationEnabled) Log::Warning("Some animations have been disabled!");
    // `OnFrame` relies on this, so the animator's own object must carry a
    // `PlayerAnimationStateSetter`.
    animationStateSetter = animator->GetComponent<PlayerAnimationStateSetter>();
}

void PlayerAnimation::OnFrame() {
    SetState();
    SetMoveSpeed();
    SetMomentumY();
    SetTurn();
    SetFlying();
    // When switched off, the layer weight is not touched from here at all.
    if (singAnimationEnabled) SetSinging();
    hasRootMotion = animationStateSetter->HasRootMotion();
    velocity = animationStateSetter->rootMotionVelocity->Value;
}

void PlayerAnimation::SetTrigger(AnimatorId parameter) { animator->SetTrigger(parameter); }
void PlayerAnimation::SetBool(AnimatorId parameter, bool value) { animator->SetBool(parameter, value); }
void PlayerAnimation::SetLayerWeight(int index, float weight) { animator->SetLayerWeight(index, weight); }
void PlayerAnimation::SetTriggerPowerA() { SetTrigger(parameters::FingerSnap); }

void PlayerAnimation::CancelJump(bool reset) {
    // Taking the trigger back keeps a cancel that was not used from ending a later jump.
    if (reset) animator->ResetTrigger(parameters::CancelJump);
    else SetTrigger(parameters::CancelJump);
}

void PlayerAnimation::SetState() {
    AnimState& target = targetPlayerAnimationState->animState;
    // On the ground the state follows from whether she moves. During a jump or flight the target
    // is left as it was last written, so other code can ask for its own states through the asset.
    if (!playerJumpVariables->jumping && !playerJumpVariables->flying->Value) {
        target = playerStates->movementStatus == MovementStatus::Moving ? AnimState::Move : AnimState::Idle;
    }
    // Sent in every case, so a target that was set elsewhere reaches the animator too.
    animator->SetInteger(parameters::StateIndex, static_cast<int>(target));
}

void PlayerAnimation::SetMoveSpeed() {
    // The animator's own parameter serves as the memory of the smoothing. At 60 frames a second
    // each frame closes two thirds of the gap, so from 0 toward 1 it goes 0.67, 0.89, 0.96, 0.99.
    const float speed = Math::Lerp(animator->GetFloat(parameters::MoveSpeed), playerMoveMagnitude->Value,
                                   MoveSpeedSharpness * Time::Delta());
    // Smoothing by shares only creeps up on its target, so the ends are snapped: below 0.01 she
    // stands quite still, and above 0.99 she is at full speed. This also keeps the parameter
    // within 0 to 1.
    animator->SetFloat(parameters::MoveSpeed, speed < 0.01f ? 0 : speed > 0.99f ? 1 : speed);
}

void PlayerAnimation::SetMomentumY() {
    // A fall at 25 counts as -10, so an extreme speed does not carry the parameter beyond its
    // range.
    const float rise = Math::Clamp(playerVariables->momentum->Value.y, -MaxFlyAmount, MaxFlyAmount);
    const float shown = animator->GetFloat(parameters::FlyAmountY);
    // At 60 frames a second a sixth of the gap is closed, so from 0 toward -10 the first step
    // gives about -1.67.
    animator->SetFloat(parameters::FlyAmountY, Math::Lerp(shown, rise, FlyAmountSharpness * Time::Delta()));
}

// The angle is in degrees, and half a turn becomes 1: 90 is written as 0.5.
void PlayerAnimation::SetTurn() { animator->SetFloat(parameters::TurnAngle, playerRotationAngle->Value / 180); }

void PlayerAnimation::SetFlying() { SetBool(parameters::IsFlying, playerFlying->Value); }

void PlayerAnimation::SetSinging() {
    // Once the fade has reached its end nothing more is written. A change of mind halfway turns
    // back from the value reached, so from 0.5 the fade out takes a quarter of a second.
    if (singing->Value ? m_singLayerLerp >= 1 : m_singLayerLerp <= 0) return;
    m_singLayerLerp += (singing->Value ? SingFadeInRate : -SingFadeOutRate) * Time::Delta();
    // The lerp itself runs evenly; only the weight is eased, so the pose starts and ends its blend
    // softly.
    SetLayerWeight(m_singLayerIndex, Math::SmoothStep(m_singLayerLerp));
}
