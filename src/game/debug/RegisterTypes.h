/*
 * Declares the debug registration function, with the registry only forward-declared.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterDebugTypes(engine::TypeRegistry& registry);

}  // namespace game
