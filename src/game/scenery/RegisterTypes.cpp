#include "game/scenery/RegisterTypes.h"

#include "engine/types/TypeRegistry.h"
#include "game/scenery/PipeRattle.h"
#include "game/scenery/TreeShake.h"
#include "game/scenery/flocks/Flocks.h"
#include "game/scenery/props/GPUInstancer.h"
#include "game/scenery/props/PropHelpers.h"

namespace game {

void RegisterSceneryTypes(engine::TypeRegistry& registry) {
    registry.Add<TreeShake, ShakeRecipes, PipeRattle, PipeWarpRattle>();
    registry.Add<BoidSettings, Boid, BoidEmitter, BoidManager, Spawner>();
    registry.Add<GPUInstancer, FaceCamera, DrawColliders, CombineMeshesPlus>();
}

}  // namespace game
