/*
 * Declares the function that adds the flow types to a registry.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterFlowTypes(engine::TypeRegistry& registry);

}  // namespace game
