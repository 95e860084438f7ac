/*
 * Declares the function that registers the deformer types with the given registry.
 */
#pragma once

#include "engine/types/Object.h"

namespace game {

void RegisterDeformerTypes(engine::TypeRegistry& registry);

}  // namespace game
