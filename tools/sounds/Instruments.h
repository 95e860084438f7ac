#pragma once

#include "Recipe.h"
#include "Signal.h"

namespace sounds {

/// One note with its whole tail, before its gain and pan. Throws if the track names no known instrument.
Signal PlayNote(const Track& track, const Note& note, Dice& dice);

}  // namespace sounds
