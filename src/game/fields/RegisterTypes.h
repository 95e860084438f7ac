/*
 * Declares the one call that registers the field component types.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterFieldsTypes(engine::TypeRegistry& registry);

}  // namespace game
