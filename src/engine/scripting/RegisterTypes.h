/*
 * Declares the function that adds the scripting types to a registry.
 */
#pragma once

#include "engine/types/Object.h"

namespace engine {

void RegisterScriptingTypes(TypeRegistry& registry);

}  // namespace engine
