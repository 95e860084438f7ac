/*
 * Declares the function that adds the golem types to a registry.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterGolemTypes(engine::TypeRegistry& registry);

}  // namespace game
