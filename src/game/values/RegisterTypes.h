/*
 * Declares the call that makes the value assets known by type.
 */
#pragma once

#include "engine/types/Object.h"

namespace game {

void RegisterValuesTypes(engine::TypeRegistry& registry);

}  // namespace game
