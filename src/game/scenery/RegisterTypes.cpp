/*
 * Adds the scenery's types to the registry that it is given, and keeps no state of its own.
 * TreeShake and its ShakeRecipes asset go in together, and ButterflyShape goes in ahead of
 * SingingQira, whose description names it as its base.
 */
#include "game/scenery/RegisterTypes.h"

#include "engine/types/TypeRegistry.h"
#include "game/scenery/ButterflyDance.h"
#include "game/scenery/PipeRattle.h"
#include "game/scenery/PreConcertSwarm.h"
#include "game/scenery/SingingQira.h"
#include "game/scenery/TreeShake.h"
#include "game/scenery/WalkingCouple.h"
#include "game/scenery/WaysideSwarms.h"
#include "game/scenery/flocks/Flocks.h"
#include "game/scenery/props/GPUInstancer.h"
#include "game/scenery/props/PropHelpers.h"

namespace game {

void RegisterSceneryTypes(engine::TypeRegistry& registry) {
    registry.Add<BoidSettings, Boid, BoidEmitter, BoidManager, Spawner>();
    registry.Add<GPUInstancer, FaceCamera, DrawColliders, CombineMeshesPlus>();
    registry.Add<TreeShake, ShakeRecipes, PipeRattle, PipeWarpRattle, WalkingCouple>();
    registry.Add<ButterflyShape, CirclingButterflys, ButterflyStream, ButterflyDance, PreConcertSwarm, SingingQira>();
}

}  // namespace game
