/*
 * Takes a snapshot of sticks, triggers and buttons and hands it out through static getters.
 * `OnFrame` fills four variables of file scope and the getters only copy from them, so callers see
 * the state as of the last `OnFrame`.
 */
#include "game/input/GamePad.h"

#include "engine/input/Input.h"
#include "engine/input/Pads.h"

using namespace engine;

namespace {

/// Lets a worn stick still reach the rim.
constexpr float StickGain = 1.12f;

struct Buttons {
    GamePad::DPadButton dPad;
    GamePad::ActionButton action;
};

// Static storage starts at zero, so everything is at rest before the first `OnFrame`.
GamePad::GamePadAxis axis;
Buttons held, pressed, released;

// Both keys together cancel out to 0.
float KeyAxis(KeyCode positive, KeyCode negative) {
    return static_cast<float>(Input::GetKey(positive) - Input::GetKey(negative));
}

// Draws the corners of the square in to the unit circle: (1, 1) becomes about (0.71, 0.71), while
// (1, 0) stays as it is.
Vector2 SquareToDisc(Vector2 v) { return {v.x * std::sqrt(1 - v.y * v.y / 2), v.y * std::sqrt(1 - v.x * v.x / 2)}; }

Vector2 ReadStick(Vector2 keys, PadAxis x, PadAxis y) {
    // Keys that do not cancel out replace the stick altogether, and skip its gain and clamp.
    if (keys != Vector2::Zero) return keys;
    // A stick at (0.9, 0) becomes 1.008 long and is cut back to 1.
    return ClampLength(SquareToDisc({Pads::GetAxis(x), Pads::GetAxis(y)}) * StickGain, 1);
}

float ReadTrigger(KeyCode key, PadAxis trigger) { return Input::GetKey(key) ? 1 : Pads::GetAxis(trigger); }

GamePad::GamePadAxis ReadAxes() {
    using enum KeyCode;
    return {ReadStick({KeyAxis(D, A), KeyAxis(W, S)}, PadAxis::LeftX, PadAxis::LeftY),
            ReadStick({KeyAxis(RightArrow, LeftArrow), KeyAxis(UpArrow, DownArrow)}, PadAxis::RightX, PadAxis::RightY),
            ReadTrigger(LeftShift, PadAxis::LeftTrigger), ReadTrigger(Space, PadAxis::RightTrigger)};
}

Buttons ReadButtons(bool (*pad)(PadButton), bool (*key)(KeyCode)) {
    using enum PadButton;
    // The values fill the structs by position, so their order must follow that of the fields. The
    // two function pointers let this one layout serve for held, pressed and released.
    return {{pad(DPadUp), pad(DPadDown), pad(DPadLeft), pad(DPadRight)},
            {pad(A), pad(B), pad(X), pad(Y), pad(Back), pad(Start), pad(LeftStick), pad(RightStick),
             pad(LeftBumper) || key(KeyCode::Q), pad(RightBumper) || key(KeyCode::E)}};
}

}  // namespace

GamePad::GamePadAxis GamePad::Axis() { return axis; }
GamePad::DPadButton GamePad::DPad() { return held.dPad; }
GamePad::DPadButton GamePad::DPadDown() { return pressed.dPad; }
GamePad::DPadButton GamePad::DPadUp() { return released.dPad; }
GamePad::ActionButton GamePad::Button() { return held.action; }
GamePad::ActionButton GamePad::ButtonDown() { return pressed.action; }
GamePad::ActionButton GamePad::ButtonUp() { return released.action; }

void GamePad::OnFrame() {
    axis = ReadAxes();
    held = ReadButtons(Pads::GetButton, Input::GetKey);
    pressed = ReadButtons(Pads::GetButtonDown, Input::GetKeyDown);
    released = ReadButtons(Pads::GetButtonUp, Input::GetKeyUp);
}
