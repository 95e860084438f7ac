/*
 * Declares the one entry point that registers the scenery's types.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterSceneryTypes(engine::TypeRegistry& registry);

}  // namespace game
