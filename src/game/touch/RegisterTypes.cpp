/*
 * Enters the touch classes in the type registry and schedules the start-up work of `OnGameStart`.
 */
#include "game/touch/RegisterTypes.h"

#include "engine/platform/Application.h"
#include "engine/types/TypeRegistry.h"
#include "game/touch/ContextButtons.h"
#include "game/touch/DebugText.h"
#include "game/touch/Followers.h"
#include "game/touch/OnGameStart.h"
#include "game/touch/PickupScriptV2.h"
#include "game/touch/SafeZone.h"
#include "game/touch/SwipeDetector.h"
#include "game/touch/TapToMove.h"
#include "game/touch/ZigZagLightPole.h"

using namespace engine;

void RegisterTouchTypes(TypeRegistry& registry) {
    registry.Add<VisibleButtonController, ButtonVisibleOnTriggerEnter, FollowPlayer, FollowSpinningStatue>();
    registry.Add<PickupScriptV2, SwipeDetector, TapToMove, ZigZagLightPole>();
    registry.Add<OnGameStart, DebugText, UI::SafeZone>();

    // This only queues `Init` for the phase before the splash screen. It is a static function, so
    // the cursor lock needs no object in a scene.
    Application::AtStartup(Application::Phase::BeforeSplash, &OnGameStart::Init);
}
