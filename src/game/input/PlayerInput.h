#pragma once

#include "game/values/Variables.h"

/// One frame's input to the player. It lives in value assets, so that other components can read or replace it.
struct PlayerInput {
    engine::Ref<Refactor::Vector2Variable> movementInput;  ///< x right, y forward, each in -1..1.
    engine::Ref<Refactor::BoolVariable> jumpInput;         ///< Held.
    engine::Ref<Refactor::FloatVariable> singingInput;
    engine::Ref<Refactor::BoolVariable> buttonA, buttonB, buttonX;  ///< Pressed in this frame.

    static void Describe(engine::TypeBuilder<PlayerInput>& type);

    /// Puts everything but `buttonX` at rest.
    void InitializeInput() const;
    /// The stick as a direction on the ground, forward being the way the camera looks.
    engine::Vector3 GetProjectedMovementInput(engine::Vector3 cameraForward) const;

private:
    static engine::Vector3 ProjectVectorToPlane(engine::Vector2 vector, engine::Vector3 planeForwardVector);
};
