/*
 * Declares the menu's registration function; a forward declaration is enough for its reference
 * parameter.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace Kestrom {

void RegisterMenuTypes(engine::TypeRegistry& registry);

}  // namespace Kestrom
