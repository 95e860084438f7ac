/*
 * Runs a jump as two routines side by side: one crouches, launches and follows the animator's
 * states, the other watches for a landing and can stop the first. Both share the `jumping` flag,
 * which blocks a new jump and keeps `UpdateFlying` away from the `flying` flag while the jump
 * routine sets it. Outside a jump `UpdateFlying` sets that flag, and swaps the speed asset in the
 * move config to match.
 */
#include "game/player/PlayerJumpingRoutine.h"

#include "engine/physics/CharacterController.h"
#include "game/player/PlayerAnimation.h"
#include "game/player/PlayerController.h"

using namespace engine;
using namespace Refactor;

namespace {

// Even a tap crouches this many seconds.
constexpr float ShortestCrouch = 0.125f;
/// A jump that has risen this far is cut short when it lands.
constexpr float CancellableHeight = 5;
constexpr float InAirMargin = 0.5f;

}  // namespace

void PlayerJumpingRoutine::Describe(TypeBuilder<PlayerJumpingRoutine>& type) {
    type.Field("playerVariables", &PlayerJumpingRoutine::playerVariables);
    type.Field("playerState", &PlayerJumpingRoutine::playerState);
    type.Field("playerJumpVariables", &PlayerJumpingRoutine::playerJumpVariables);
    type.Field("playerJumpConfig", &PlayerJumpingRoutine::playerJumpConfig);
    type.Field("playerMoveConfig", &PlayerJumpingRoutine::playerMoveConfig);
}

void PlayerJumpingRoutine::OnStart() {
    playerAnimation = GetComponent<PlayerAnimation>();
    characterController = GetComponent<CharacterController>();
    playerController = GetComponent<PlayerController>();
}

void PlayerJumpingRoutine::Jump(Vector3 input) {
    if (playerJumpVariables->jumping || playerJumpVariables->flying->Value) return;
    StopRoutine(jumpRoutine);
    jumpRoutine = StartRoutine(RunJump(input));
    // The watcher of an earlier jump may still be waiting, as it does when that jump never rose
    // far enough to be cut short.
    StopRoutine(cancelJumpRoutine);
    cancelJumpRoutine = StartRoutine(CancelOnLanding());
}

Routine PlayerJumpingRoutine::RunJump(Vector3 input) {
    playerJumpVariables->jumping = true;
    playerAnimation->targetPlayerAnimationState->animState = AnimState::Jump;
    // Taken before the crouch, since she may go on falling during it.
    const std::optional<float> setStartHeight = LaunchHeightInAir();
    const float startHeight = setStartHeight.value_or(Height());

    float holdTime = 0;
    for (float crouchTime = 0; (jumpHeld && holdTime < playerJumpConfig->maxCrouchTime) || crouchTime < ShortestCrouch;
         co_await NextFrame()) {
        crouchTime += Time::Delta();
        // Only frames with the button down count, so letting go early in the shortest crouch still
        // gives a low jump.
        if (jumpHeld) holdTime += Time::Delta();
    }

    // Undoes what she fell while crouching, but keeps where she has drifted to sideways.
    if (setStartHeight) GetTransform().SetPosition(FromXZ(XZ(GetTransform().Position()), startHeight));
    const bool jumpHigh = holdTime >= playerJumpConfig->highJumpHoldTime;
    Launch(jumpHigh, input);

    while (AnimatorState() != AnimState::Jump) co_await NextFrame();
    playerAnimation->targetPlayerAnimationState->animState = AnimState::Unknown;
    for (; AnimatorState() == AnimState::Jump; co_await NextFrame()) {
        // A high jump is a flight at once, a low one only when the ground below has dropped away.
        playerJumpVariables->flying->Value = jumpHigh || HasDroppedFrom(startHeight);
    }
    while (jumpHeld) co_await NextFrame();
    for (; AnimatorState() == AnimState::Unknown; co_await NextFrame()) {
        playerJumpVariables->flying->Value = HasDroppedFrom(startHeight);
    }
    playerJumpVariables->jumping = false;
}

std::optional<float> PlayerJumpingRoutine::LaunchHeightInAir() const {
    const Vector3 scale = GetTransform().WorldScale();
    const float footDepth = scale.y * FootDepth();
    const float reach = scale.x * characterController->Radius() + footDepth;
    const float floor = playerController->CurrentGroundY();
    // `reach` cancels out when she is above the floor, which leaves the test whether her feet are
    // more than the margin above it. With a foot depth of 1, a reach of 1.5 and the floor at 10, a
    // height of 11.6 is in the air (3.1 > 3), and she launches from 11.5.
    const bool inAir =
        !playerState->IsGrounded() && std::abs(Height() + reach - floor) > footDepth + reach + InAirMargin;
    if (!inAir || floor == Math::Lowest) return std::nullopt;
    return floor + reach;
}

void PlayerJumpingRoutine::Launch(bool jumpHigh, Vector3 input) {
    playerAnimation->SetTrigger(jumpHigh ? AnimatorId("jumpHigh") : AnimatorId("jumpLow"));
    if (jumpHigh) return;
    // The push goes along the stick as it was when the jump was asked for, not as it is at launch.
    playerVariables->momentum->Value += input * static_cast<float>(playerJumpConfig->smallJumpForward->Value);
}

Routine PlayerJumpingRoutine::CancelOnLanding() {
    playerAnimation->CancelJump(true);
    const float startHeight = Height();
    while (Height() < startHeight + CancellableHeight || playerState->IsGrounded()) co_await NextFrame();

    for (; playerJumpVariables->jumping; co_await NextFrame()) {
        if (!playerState->IsGrounded()) continue;
        StopRoutine(jumpRoutine);
        // The stopped routine never reaches its own last line, so the flag must be cleared here or
        // she could not jump again.
        playerJumpVariables->jumping = false;
        playerAnimation->CancelJump(false);
    }
}

void PlayerJumpingRoutine::UpdateFlying() {
    if (playerJumpVariables->jumping) return;
    bool& flying = playerJumpVariables->flying->Value;
    // Starting and ending use different tests: a flight starts when the ground is far enough below
    // her feet, and then lasts until she is grounded, however near the ground comes.
    flying = flying ? !playerState->IsGrounded() : HasDroppedFrom(Height() - FootDepth());
    UseFlySpeed(flying);
}

void PlayerJumpingRoutine::UseFlySpeed(bool flying) {
    // `groundSpeed` doubles as the mark that the swap is made. A second swap in the same direction
    // would overwrite the saved ground speed, or put null in the config.
    if (flying == static_cast<bool>(groundSpeed)) return;
    Ref<FloatVariable>& speed = playerMoveConfig->targetMoveSpeed;
    if (flying) groundSpeed = std::exchange(speed, playerJumpConfig->flySpeed);
    else speed = std::exchange(groundSpeed, nullptr);
}

float PlayerJumpingRoutine::FootDepth() const {
    // With a height of 2, a skin of 0.08 and the centre at 0 this is 1.08; with the centre at 1 it
    // is 0.08.
    return characterController->SkinWidth() + characterController->Height() / 2 - characterController->Center().y;
}

bool PlayerJumpingRoutine::HasDroppedFrom(float startHeight) const {
    // This compares the ground below her, not her own height: from a start of 10 with a tolerance
    // of 2, she has dropped once the ground is at 8 or lower.
    return playerController->CurrentGroundY() <= startHeight - playerJumpConfig->flyTolerance->Value;
}

AnimState PlayerJumpingRoutine::AnimatorState() const { return playerAnimation->playerAnimationState->animState; }
