#include "game/scenery/RegisterTypes.h"

#include "engine/types/TypeRegistry.h"
#include "game/scenery/PipeRattle.h"
#include "game/scenery/TreeShake.h"

namespace game {

void RegisterSceneryTypes(engine::TypeRegistry& registry) {
    registry.Add<TreeShake, ShakeRecipes, PipeRattle, PipeWarpRattle>();
}

}  // namespace game
