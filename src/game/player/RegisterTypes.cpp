/*
 * Enters the player's components, their state and configuration types and the float grid's types
 * into the registry it is given. The groups of `Add` calls follow the parts of the game they
 * serve: movement, snapping and rings, animation, values, pushing and walking, float grid and
 * scene helpers. Float grids also get an asset loader, since their contents come from bytes.
 */
#include "game/player/RegisterTypes.h"

#include "engine/types/TypeRegistry.h"
#include "game/player/APowerWobblePoint.h"
#include "game/player/ButterflyZone.h"
#include "game/player/FlightMeter.h"
#include "game/player/PlayerAnimation.h"
#include "game/player/PlayerAutoWalk.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerDropMark.h"
#include "game/player/PlayerJumpingRoutine.h"
#include "game/player/PlayerPushForce.h"
#include "game/player/PlayerSounds.h"
#include "game/player/ReachPrompt.h"
#include "game/player/ReachRing.h"
#include "game/player/SnapAnswer.h"
#include "game/player/SnapTarget.h"
#include "game/player/SwarmWarp.h"
#include "game/player/ValueMappers.h"
#include "game/player/floatgrid/FloatGridBake.h"
#include "game/player/floatgrid/FloatGridManager.h"
#include "game/player/floatgrid/FloatGridTools.h"
#include "game/player/scene/AnimationVector.h"
#include "game/player/scene/AnimatorBehaviours.h"
#include "game/player/scene/SceneHelpers.h"

using namespace engine;
using namespace Refactor;

void RegisterPlayerTypes(TypeRegistry& registry) {
    registry.Add<PlayerState, PlayerVariables, PlayerAnimationState, PlayerMoveConfig, PlayerMoveVariables,
                 PlayerJumpConfig, PlayerJumpVariables>();
    registry.Add<PlayerController, PlayerJumpingRoutine, PlayerSounds, APowerWobblePoint, SwarmWarp, ButterflyZone>();
    // `SnapTarget` is not in the list: its `Meets` is pure virtual, so no object of it can be
    // made. `SnapStates` names it as its base when it describes itself.
    registry.Add<ReachRing, ReachPrompt, SnapStates, SnapAnswer, FlightMeter, PlayerDropMark>();
    registry.Add<PlayerAnimation, PlayerAnimationStateBehaviour, PlayerAnimationStateSetter>();
    registry.Add<AudioFloatMapper, AnimatorParameterSetter, RampParticlesWithSinging>();
    registry.Add<PlayerPushForce, PushRecipes, PlayerAutoWalk, AutoWalkZone>();

    registry.Add<FloatGrid, FloatGridManager, FloatGridArea, FloatGridTest, GridAreaToggleTest, TovoFollowCam>();
    // The cast is unchecked. It holds because the loader is added for `FloatGrid` alone, so the
    // asset handed to it must be one.
    Assets::AddLoader(FloatGrid::Extension, TypeOf<FloatGrid>(),
                      [](Asset& asset, std::string bytes) { static_cast<FloatGrid&>(asset).ReadBytes(bytes); });

    registry.Add<SetDeformPoint, EaseInOutAnim, PianistMusicEventsController, BallPitch, Implementation,
                 AnimationVector::AnimationVector>();
    registry.Add<AnimatorExitTimeTrigger, AnimatorOnStateExitBool, AnimatorRandomIntBehaviour>();
}
