/*
 * Turns the stick into a displacement and a facing, with the results kept in the assets passed in.
 * `CalculateMovement` bends the input to the slope, stores the wanted velocity and eases the
 * momentum toward it. `CalculateRotation` then turns her along that stored velocity, so it must
 * run second to see this frame's direction. Both scale by the frame time and expect one call a
 * frame.
 */
#include "game/player/PlayerMovement.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"

using namespace engine;
using namespace Refactor;

namespace PlayerMovement {
namespace {

// Compared with a squared length, so the stick must be pushed about 0.32 of the way.
constexpr float DeadZoneSquared = 0.1f;
// Units a second, each second: going from 3 to 8 takes half a second.
constexpr float SpeedChangeRate = 10;
constexpr float SlopeEffort = 1.25f;
/// Radians a second at which the smoothed direction follows a half turn.
constexpr float FastestTurn = 8 * Math::Pi;

void LerpMoveSpeedToTarget(float& currentMoveSpeed, float targetMoveSpeed, float speedChangeRate) {
    if (std::abs(currentMoveSpeed - targetMoveSpeed) < 0.01f) return;
    currentMoveSpeed = Math::MoveTowards(currentMoveSpeed, targetMoveSpeed, speedChangeRate * Time::Delta());
}

/// Up to twice as long downhill, and down to nothing uphill.
Vector3 ScaleInputToSlope(Vector3 groundNormal, Vector3 moveDirection) {
    // Straight up a 30 degree slope `climb` is 0.5, which leaves 1 - 1.25 * 0.25 = 0.69 of the
    // input; straight down it gives 1.31. From about 63 degrees upward nothing is left.
    const float climb = -Dot(groundNormal, Normalized(moveDirection));
    return moveDirection * (1 - Math::Clamp(SlopeEffort * climb * std::abs(climb), -1, 1));
}

/// The velocity that the stick asks for.
Vector3 ProcessMovementInput(Vector3 groundNormal, Vector3 movementInput, float moveSpeed) {
    const Vector3 direction = ScaleInputToSlope(groundNormal, movementInput);
    // The clamp keeps a full stick at `moveSpeed` even downhill, so the slope speeds up only a
    // partial one. Inside the dead zone the speed plays no part and just a slow creep remains.
    return LengthSquared(movementInput) > DeadZoneSquared ? ClampLength(direction * moveSpeed, moveSpeed)
                                                          : direction / 2;
}

bool FeetTouchAnything(const CharacterController& capsule, LayerMask layers) {
    // The sphere reaches half a radius and the skin below the capsule, so ground just under her
    // counts as touched. Four slots are enough, as only whether there is a hit matters.
    const Vector3 feet = capsule.Center() + Vector3::Down * ((capsule.Height() - capsule.Radius()) / 2);
    std::array<Ref<Collider>, 4> _colliderBuffer;
    return Physics::OverlapSphere(capsule.GetTransform().TransformPoint(feet), capsule.Radius() + capsule.SkinWidth(),
                                  _colliderBuffer, layers, Physics::Triggers::Ignore) > 0;
}

}  // namespace

void InitializeMovementVariables(const PlayerMoveConfig& config, PlayerMoveVariables& moving,
                                 const Transform& playerTransform) {
    // Starts at the target, so that she does not ramp up from an old speed.
    moving.currentMoveSpeed->Value = config.targetMoveSpeed->Value;
    moving.turnDirectionSmoothed->Value = playerTransform.Forward();
    moving.turnAngleSmoothed->Value = 0;
    moving.currentMoveMagnitude->Value = 0;
}

Vector3 CalculateMovement(Vector3 groundNormal, const CharacterController& capsule, PlayerVariables& variables,
                          const PlayerMoveConfig& config, PlayerMoveVariables& moving, const PlayerState& state,
                          Vector3 movementInput) {
    float& speed = moving.currentMoveSpeed->Value;
    LerpMoveSpeedToTarget(speed, config.targetMoveSpeed->Value, SpeedChangeRate);
    // In the air the slope far below must not slow or speed her.
    if (!state.IsGrounded() && !FeetTouchAnything(capsule, variables.collisionLayers)) groundNormal = Vector3::Up;

    const Vector3 wanted = ProcessMovementInput(groundNormal, movementInput, speed);
    moving.movementDirection->Value = wanted;
    moving.currentMoveMagnitude->Value = Math::Ratio(Length(wanted), speed);

    Vector3& momentum = variables.momentum->Value;
    // With movement disabled her momentum dies away, but the wanted direction is still stored
    // above, so she can still turn on the spot.
    const Vector2 target = config.enableMovement->Value ? XZ(wanted) : Vector2::Zero;
    momentum = FromXZ(Lerp(XZ(momentum), target, config.movementSharpness->Value * Time::Delta()), momentum.y);
    return momentum * Time::Delta();
}

Quaternion CalculateRotation(const CharacterController& capsule, const PlayerVariables& variables,
                             const PlayerMoveConfig& config, PlayerMoveVariables& moving, Vector2 movementInput) {
    const Quaternion current = variables.playerRotation->Value;
    const Vector3 direction = moving.movementDirection->Value;
    // A slope too steep to climb scales the direction to zero, and there is no facing to take from
    // that.
    const bool steering = LengthSquared(movementInput) > DeadZoneSquared && !Near(direction, Vector3::Zero);
    const Quaternion rotation = Slerp(current, steering ? Quaternion::LookRotation(direction) : current,
                                      config.turnSharpness->Value * Time::Delta());

    const Vector3 forward = rotation * Vector3::Forward;
    Vector3& trailing = moving.turnDirectionSmoothed->Value;
    // The angle is in degrees and the rate in radians: 90 degrees behind gives half the fastest
    // turn, 4 pi a second. The rate fades as the gap closes, so the lean eases out.
    const float turnRate = FastestTurn * Math::SmoothStep(Angle(trailing, forward) / 180);
    trailing = RotateTowards(trailing, forward, turnRate * Time::Delta(), 1);
    moving.turnAngleSmoothed->Value = SignedAngle(forward, trailing, capsule.GetTransform().Up());
    return rotation;
}

}  // namespace PlayerMovement
