/*
 * Declares the single call that registers the puzzle types.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterPuzzleTypes(engine::TypeRegistry& registry);

}  // namespace game
