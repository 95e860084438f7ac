/*
 * Registers the core types first, then adds the menu, monitor and drawing types of the dev tools
 * to one registry named "Kestrom".
 */
#include "devtools/RegisterTypes.h"

#include "core/RegisterTypes.h"
#include "devtools/draw/DRAW.h"
#include "devtools/menu/RegisterTypes.h"
#include "devtools/monitor/MorvaneManager.h"
#include "engine/types/TypeRegistry.h"

namespace devtools {

void RegisterTypes() {
    core::RegisterTypes();
    engine::TypeRegistry registry("Kestrom");
    Kestrom::RegisterMenuTypes(registry);
    registry.Add<MorvaneManager>();
    RegisterDrawTypes(registry);
}

}  // namespace devtools
