#pragma once

#include <SDL_scancode.h>

#include <string>
#include <vector>

#include "engine/input/KeyCode.h"

namespace engine {

struct KeyInfo {
    KeyCode code;
    SDL_Scancode scancode;
    std::string name;
};

/// Every key, in ascending order of code.
const std::vector<KeyInfo>& KeyTable();

}  // namespace engine
