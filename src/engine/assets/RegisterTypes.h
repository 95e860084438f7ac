#pragma once

#include "engine/types/Object.h"

namespace engine {

/// The maths, scene and asset types that everything else builds on.
void RegisterKernelTypes(TypeRegistry& registry);

}  // namespace engine
