#include "core/RegisterTypes.h"

#include "engine/types/TypeRegistry.h"

namespace core {

void RegisterTypes() { engine::TypeRegistry registry("VelmoraCore"); }

}  // namespace core
