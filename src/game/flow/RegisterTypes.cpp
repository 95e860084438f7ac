/*
 * Adds the flow types, the MenuInput property and a startup call to the engine, all from one
 * function.
 */
#include "game/flow/RegisterTypes.h"

#include "engine/platform/Application.h"
#include "engine/types/TypeRegistry.h"
#include "game/flow/FlowActions.h"
#include "game/flow/GammaAdjust.h"
#include "game/flow/MenuInput.h"
#include "game/flow/MenuSounds.h"
#include "game/flow/PauseMenu.h"
#include "game/flow/RenderScale.h"
#include "game/flow/SavingAndLoading.h"
#include "game/flow/TitleScreen.h"
#include "game/flow/TouchScreens.h"
#include "game/flow/TrophyManager.h"

using namespace engine;
using namespace Trophies;

void game::RegisterFlowTypes(TypeRegistry& registry) {
    registry.Add<SavingAndLoading, TitleScreen, PauseMenu, MenuSounds, GammaAdjust, OptionsTouchScreen, SkipIntro>();
    registry.Add<GameLoad, SaveLevelLoad, BlockPause, SwitchedALampOn, WatchedCredits, ScriptedTrophyProgression>();
    registry.Add<TrophyManager, TrophyAsset, TrophySet, PS5Activity, ActivityActivator, PlatformMetadata>();
    registry.Add<DynamicResolution, Switch_Port::CameraSettingsUpdater>();
    // MenuInput is a namespace with no object behind it, so the builder is for void and a free
    // function serves as the getter. Only SelectDown is exposed.
    registry.AddNamespace("MenuInput",
                          [](TypeBuilder<void>& type) { type.Property("SelectDown", &MenuInput::SelectDown); });

    // Only hands the function over; it is not called here but belongs to the phase after the first
    // scene.
    Application::AtStartup(Application::Phase::AfterFirstScene, &TrophyManager::InitializeOnLoad);
}
