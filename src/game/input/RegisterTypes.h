/*
 * Declares the function that adds the input types to a registry.
 */
#pragma once

#include "engine/types/Object.h"

namespace game {

void RegisterInputTypes(engine::TypeRegistry& registry);

}  // namespace game
