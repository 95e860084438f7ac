/*
 * Puts the shared input values at rest and turns the stick's two axes into a direction on the
 * ground, relative to the camera.
 */
#include "game/input/PlayerInput.h"

using namespace engine;

void PlayerInput::Describe(TypeBuilder<PlayerInput>& type) {
    type.Field("movementInput", &PlayerInput::movementInput);
    type.Field("jumpInput", &PlayerInput::jumpInput);
    type.Field("singingInput", &PlayerInput::singingInput);
    type.Field("buttonA", &PlayerInput::buttonA);
    type.Field("buttonB", &PlayerInput::buttonB);
    type.Field("buttonX", &PlayerInput::buttonX);
}

void PlayerInput::InitializeInput() const {
    movementInput->Value = Vector2::Zero;
    singingInput->Value = 0;
    jumpInput->Value = false;
    buttonA->Value = false;
    buttonB->Value = false;
}

Vector3 PlayerInput::GetProjectedMovementInput(Vector3 cameraForward) const {
    return ProjectVectorToPlane(movementInput->Value, cameraForward);
}

Vector3 PlayerInput::ProjectVectorToPlane(Vector2 vector, Vector3 planeForwardVector) {
    // Flattened before it is normalized, so that a camera looking down at a slant does not weaken
    // the forward part.
    const Vector3 forward = Normalized(Horizontal(planeForwardVector));
    // With forward at (0, 0, 1) the cross product is (1, 0, 0), so a stick at (0.5, 1) gives (0.5,
    // 0, 1).
    return forward * vector.y + Cross(Vector3::Up, forward) * vector.x;
}
