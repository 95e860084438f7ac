#pragma once

#include "engine/scene/World.h"
#include "engine/types/Errors.h"

/// Throws an error that says what a set piece lacks.
inline void Need(bool present, const std::string& what) {
    if (!present) throw engine::Error("needs " + what);
}

/// A piece whose set-up throws is reported once and disabled, so that it does not fail again in every frame.
template <class Work> void SetUpOrSwitchOff(engine::Component& piece, Work setUp) {
    if (!engine::World::Guarded(&piece, setUp)) piece.SetEnabled(false);
}
