#pragma once

#include <string>
#include <string_view>

#include "engine/input/KeyCode.h"

// For tuning a value from the keyboard. `down` picks the frame in which the key is pressed, or else released.

namespace floatExt {

/// Moves at `multi` a second along the legacy axis "Horizontal" or "Vertical". Throws `ArgumentError` for another.
float AxisΔ(float value, std::string_view axis, float multi = 1);
/// Moves at `multi` a second while the key is held.
float KeyΔ(float value, engine::KeyCode key, float multi = 1);
float KeySet(float value, engine::KeyCode key, float newValue, bool down = true);

}  // namespace floatExt

namespace boolExt {

bool KeySwitch(bool value, engine::KeyCode key, bool down = true);

}  // namespace boolExt

namespace keycodeExt {

/// The lowest key that was pressed in this frame, or `None`.
engine::KeyCode GetDownKey();
/// "7", "space".
std::string CharString(engine::KeyCode code);

}  // namespace keycodeExt
