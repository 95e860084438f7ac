/*
 * Adds the component types of the golem game to the registry that the caller passes in. The types
 * are named as template arguments, so each needs its header included above.
 */
#include "game/golems/RegisterTypes.h"

#include "engine/types/TypeRegistry.h"
#include "game/golems/Golem.h"
#include "game/golems/GolemCarry.h"
#include "game/golems/GolemFleeTarget.h"
#include "game/golems/GolemFollowTarget.h"
#include "game/golems/GolemStates.h"
#include "game/golems/LightRegion.h"
#include "game/golems/ObstacleAppearWhenStationary.h"
#include "game/golems/PathfindingManager.h"
#include "game/golems/StoneMark.h"

namespace game {

// A new golem component has to be added to one of these lists, or this function will not register
// it.
void RegisterGolemTypes(engine::TypeRegistry& registry) {
    registry.Add<Golem, ChangeGolemState, Inactive_GolemState, Follow_GolemState, Flee_GolemState>();
    registry.Add<GolemManager, LightRegion, GolemFollowTarget, GolemFleeTarget, ExitSpot>();
    registry.Add<GolemCarry, GolemCarryable, ObstacleAppearWhenStationary, StoneMark>();
    registry.Add<Pathfinding::Agent, Pathfinding::PathfindingManager>();
}

}  // namespace game
