#pragma once

#include "game/player/PlayerAssets.h"

namespace engine {
class CharacterController;
class Transform;
}  // namespace engine

/// The maths of walking. It has no state but the assets it is handed.
namespace PlayerMovement {

void InitializeMovementVariables(const Refactor::PlayerMoveConfig& config, Refactor::PlayerMoveVariables& moving,
                                 const engine::Transform& playerTransform);

/// Eases the horizontal momentum toward what the stick asks for, and returns this frame's displacement.
/// `movementInput` is the stick as a world vector.
engine::Vector3 CalculateMovement(engine::Vector3 groundNormal, const engine::CharacterController& capsule,
                                  Refactor::PlayerVariables& variables, const Refactor::PlayerMoveConfig& config,
                                  Refactor::PlayerMoveVariables& moving, const Refactor::PlayerState& state,
                                  engine::Vector3 movementInput);

/// Returns her new facing, and updates the turn angle that she leans by. `movementInput` is the stick itself.
engine::Quaternion CalculateRotation(const engine::CharacterController& capsule,
                                     const Refactor::PlayerVariables& variables,
                                     const Refactor::PlayerMoveConfig& config, Refactor::PlayerMoveVariables& moving,
                                     engine::Vector2 movementInput);

}  // namespace PlayerMovement
