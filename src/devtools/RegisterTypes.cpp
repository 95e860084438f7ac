#include "devtools/RegisterTypes.h"

#include "core/RegisterTypes.h"
#include "engine/types/TypeRegistry.h"

namespace devtools {

void RegisterTypes() {
    core::RegisterTypes();
    engine::TypeRegistry registry("Kestrom");
}

}  // namespace devtools
