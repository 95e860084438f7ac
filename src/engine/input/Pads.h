#pragma once

#include <functional>
#include <string>

#include "engine/types/Object.h"

namespace engine {

/// Sticks run from -1 to 1, right and up; triggers from 0 to 1.
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };

enum class PadButton {
    // clang-format off
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftBumper, RightBumper,
    DPadUp, DPadDown, DPadLeft, DPadRight,
    // clang-format on
};

void Describe(TypeBuilder<PadAxis>& type);
void Describe(TypeBuilder<PadButton>& type);

struct PadEvent {
    enum class Kind { Connected, Disconnecting, Disconnected };

    Kind kind = Kind::Connected;
    std::string name;
    int id = 0;
};

/// The connected gamepads, read as one: a button is held if it is on any pad, and the furthest axis wins.
namespace Pads {

/// With no dead zone.
float GetAxis(PadAxis axis);
bool GetButton(PadButton button);
bool GetButtonDown(PadButton button);
bool GetButtonUp(PadButton button);

/// Tells `listener` of pads that come and go, for as long as `owner` lives.
void AddListener(const Object& owner, std::function<void(const PadEvent&)> listener);
void RemoveListeners(const Object& owner);

/// Motor 0 is the heavy one and 1 the light one; others are ignored. With `seconds` of zero it runs until stopped.
void SetMotor(int motor, float level, float seconds);
void StopMotors();

}  // namespace Pads
}  // namespace engine
