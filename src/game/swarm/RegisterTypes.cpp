/*
 * Adds the swarm's components and scripted actions to the type registry in one call,
 * RegisterSwarmTypes; a further type has to be put in one of its lists to be registered here.
 */
#include "game/swarm/RegisterTypes.h"

#include "engine/types/TypeRegistry.h"
#include "game/swarm/ButterflyCollider.h"
#include "game/swarm/FireFuel.h"
#include "game/swarm/LevelWarp.h"
#include "game/swarm/PipeMouthMark.h"
#include "game/swarm/PipeWarp.h"
#include "game/swarm/SceneActions.h"
#include "game/swarm/SwarmMark.h"
#include "game/swarm/TovoBoid.h"
#include "game/swarm/TovoBoidMesher.h"
#include "game/swarm/TovoSpark.h"

void RegisterSwarmTypes(engine::TypeRegistry& registry) {
    registry.Add<TovoBoid, TovoBoidMesher, TovoSpark, BoidSounds, FireFuel, ButterflyCollider, PipeWarp, LevelWarp>();
    registry.Add<PipeMouthMark, SwarmMark>();
    registry.Add<ButtonDown, DoNothing, ShockWave, PlaySoundEvent, TogglePostFX>();
}
