#pragma once

#include "Signal.h"

namespace sounds {

/// Adds a hall that dies away in `seconds`, and lengthens the sound by that much.
void AddReverb(Stereo& sound, float amount, float seconds);

}  // namespace sounds
