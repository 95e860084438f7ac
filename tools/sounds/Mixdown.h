#pragma once

#include "Recipe.h"
#include "Signal.h"

namespace sounds {

/// The finished sound. All sounds come out about equally loud, so that the balance is set by the events alone.
/// Both channels of a mono recipe are the same.
Stereo MixDown(const Recipe& recipe);

}  // namespace sounds
