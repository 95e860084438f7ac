/*
 * Calls the registration function of each game module in a fixed sequence, passing one registry
 * named "Game" to them all.
 */
#include "game/RegisterTypes.h"

#include "devtools/RegisterTypes.h"
#include "engine/types/TypeRegistry.h"
#include "game/camera/RegisterTypes.h"
#include "game/debug/RegisterTypes.h"
#include "game/deformers/RegisterTypes.h"
#include "game/fields/RegisterTypes.h"
#include "game/flow/RegisterTypes.h"
#include "game/golems/RegisterTypes.h"
#include "game/input/RegisterTypes.h"
#include "game/player/RegisterTypes.h"
#include "game/puzzles/RegisterTypes.h"
#include "game/scenery/RegisterTypes.h"
#include "game/swarm/RegisterTypes.h"
#include "game/touch/RegisterTypes.h"
#include "game/values/RegisterTypes.h"

namespace game {

// The devtools types are registered before this layer's registry is made. The registry is a local
// that lives until the function returns, so all the calls after it fall within its lifetime. A new
// module needs both its include and a call here.
void RegisterTypes() {
    devtools::RegisterTypes();
    engine::TypeRegistry registry("Game");
    RegisterValuesTypes(registry);
    RegisterInputTypes(registry);
    RegisterDeformerTypes(registry);
    RegisterFieldsTypes(registry);
    RegisterFlowTypes(registry);
    RegisterPlayerTypes(registry);
    RegisterCameraTypes(registry);
    RegisterGolemTypes(registry);
    RegisterPuzzleTypes(registry);
    RegisterSwarmTypes(registry);
    RegisterSceneryTypes(registry);
    RegisterTouchTypes(registry);
    RegisterDebugTypes(registry);
}

}  // namespace game
