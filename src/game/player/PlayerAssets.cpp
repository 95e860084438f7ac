/*
 * Registers the player's shared assets by name with the engine's type system, and holds the few
 * small operations they carry. Every asset class here declares ExpandableAsset as its base and
 * then lists its members. The assets themselves decide nothing: PlayerController and its helpers
 * write to them, and other readers pick the values up from there. The two reset methods clear
 * state left by an earlier run, while OnAfterRead brings tuning numbers into range.
 */
#include "game/player/PlayerAssets.h"

using namespace engine;

namespace Refactor {

// The strings are independent of the enumerators: renaming an enumerator leaves its registered
// name unchanged until the string is edited too.
void Describe(TypeBuilder<GroundingStatus>& type) {
    using enum GroundingStatus;
    type.Values({{"Grounded", Grounded}, {"Crouched", Crouched}, {"Jumping", Jumping}});
}

void Describe(TypeBuilder<MovementStatus>& type) {
    using enum MovementStatus;
    type.Values({{"Idle", Idle}, {"Moving", Moving}});
}

void Describe(TypeBuilder<AnimState>& type) {
    using enum AnimState;
    // Unknown is -1, so an AnimState can't serve as an array index without a check first.
    type.Values({{"Unknown", Unknown},
                 {"Idle", Idle},
                 {"Move", Move},
                 {"Sing", Sing},
                 {"Boost", Boost},
                 {"Jump", Jump},
                 {"Fly", Fly}});
}

void Describe(TypeBuilder<PlayerJumpConfig::JumpMode>& type) {
    using enum PlayerJumpConfig::JumpMode;
    type.Values({{"Legacy", Legacy}, {"Flying", Flying}});
}

void PlayerState::Describe(TypeBuilder<PlayerState>& type) {
    type.Base<ExpandableAsset>();
    type.Field("groundingStatus", &PlayerState::groundingStatus);
    type.Field("movementStatus", &PlayerState::movementStatus);
    // Derived from groundingStatus on each read, so there is no second flag to keep in step.
    // Crouched counts as not grounded.
    type.Property("IsGrounded", &PlayerState::IsGrounded);
}

void PlayerVariables::Describe(TypeBuilder<PlayerVariables>& type) {
    type.Base<ExpandableAsset>();
    type.Field("playerPosition", &PlayerVariables::playerPosition);
    type.Field("playerForward", &PlayerVariables::playerForward);
    type.Field("playerRotation", &PlayerVariables::playerRotation);
    type.Field("momentum", &PlayerVariables::momentum);
    type.Field("collisionLayers", &PlayerVariables::collisionLayers);
}

void PlayerAnimationState::Describe(TypeBuilder<PlayerAnimationState>& type) {
    type.Base<ExpandableAsset>();
    type.Field("animState", &PlayerAnimationState::animState);
}

void PlayerMoveConfig::Describe(TypeBuilder<PlayerMoveConfig>& type) {
    type.Base<ExpandableAsset>();
    type.Field("enableMovement", &PlayerMoveConfig::enableMovement);
    type.Field("targetMoveSpeed", &PlayerMoveConfig::targetMoveSpeed);
    type.Field("movementSharpness", &PlayerMoveConfig::movementSharpness);
    type.Field("turnSharpness", &PlayerMoveConfig::turnSharpness);
    type.Field("gravityMultiplier", &PlayerMoveConfig::gravityMultiplier);
}

void PlayerMoveVariables::Describe(TypeBuilder<PlayerMoveVariables>& type) {
    type.Base<ExpandableAsset>();
    type.Field("movementDirection", &PlayerMoveVariables::movementDirection);
    type.Field("currentMoveSpeed", &PlayerMoveVariables::currentMoveSpeed);
    type.Field("currentMoveMagnitude", &PlayerMoveVariables::currentMoveMagnitude);
    type.Field("turnDirectionSmoothed", &PlayerMoveVariables::turnDirectionSmoothed);
    type.Field("turnAngleSmoothed", &PlayerMoveVariables::turnAngleSmoothed);
    type.Method("ResetVariables", &PlayerMoveVariables::ResetVariables);
}

// Clears only the requested velocity; the current speed and the smoothed turn keep their values.
// An unset movementDirection is skipped.
void PlayerMoveVariables::ResetVariables() {
    if (movementDirection) movementDirection->Value = {};
}

void PlayerJumpConfig::Describe(TypeBuilder<PlayerJumpConfig>& type) {
    type.Base<ExpandableAsset>();
    type.Field("jumpMode", &PlayerJumpConfig::jumpMode);
    type.Field("flySpeed", &PlayerJumpConfig::flySpeed);
    type.Field("flyTolerance", &PlayerJumpConfig::flyTolerance);
    type.Field("flyGravityMultiplier", &PlayerJumpConfig::flyGravityMultiplier);
    type.Field("highJumpHoldTime", &PlayerJumpConfig::highJumpHoldTime);
    type.Field("maxCrouchTime", &PlayerJumpConfig::maxCrouchTime);
    type.Field("smallJumpForward", &PlayerJumpConfig::smallJumpForward);
    type.Field("maxHeight", &PlayerJumpConfig::maxHeight);
    type.Field("flyUpSpeed", &PlayerJumpConfig::flyUpSpeed);
    type.Field("flySmoothing", &PlayerJumpConfig::flySmoothing);
    type.Field("flyEnergy", &PlayerJumpConfig::flyEnergy);
    type.Field("flyRechargeTime", &PlayerJumpConfig::flyRechargeTime);
}

// Corrects only the plain floats of the flying mode. The legacy times and the values behind
// references stay as given.
void PlayerJumpConfig::OnAfterRead() {
    for (float* value : {&maxHeight, &flyUpSpeed, &flySmoothing, &flyRechargeTime}) *value = Math::Max(*value, 0);
    // Zero or less means unlimited lift, so negatives must survive here: -7 becomes -1 and is
    // still unlimited, and 3 stays 3.
    flyEnergy = Math::Max(flyEnergy, -1);
}

void PlayerJumpVariables::Describe(TypeBuilder<PlayerJumpVariables>& type) {
    type.Base<ExpandableAsset>();
    type.Field("jumping", &PlayerJumpVariables::jumping);
    type.Field("flying", &PlayerJumpVariables::flying);
    type.Field("strength", &PlayerJumpVariables::strength);
}

// Unlike the optional strength, flying must be set before this is called. Strength is left alone
// because the controller rewrites it each frame.
void PlayerJumpVariables::ResetJumpVariables() {
    jumping = false;
    flying->Value = false;
}

}  // namespace Refactor
