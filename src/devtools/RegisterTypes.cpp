#include "devtools/RegisterTypes.h"

#include "core/RegisterTypes.h"
#include "devtools/draw/DRAW.h"
#include "devtools/menu/RegisterTypes.h"
#include "engine/types/TypeRegistry.h"

namespace devtools {

void RegisterTypes() {
    core::RegisterTypes();
    engine::TypeRegistry registry("Kestrom");
    Kestrom::RegisterMenuTypes(registry);
    RegisterDrawTypes(registry);
}

}  // namespace devtools
