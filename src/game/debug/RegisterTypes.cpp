/*
 * Registers the debug components and assets, and arranges for the debug menu to start.
 */
#include "game/debug/RegisterTypes.h"

#include "engine/platform/Application.h"
#include "engine/types/TypeRegistry.h"
#include "game/debug/AutomaticProfiler.h"
#include "game/debug/DebugMenu.h"
#include "game/debug/DeviceTests.h"

using namespace engine;

namespace game {

void RegisterDebugTypes(TypeRegistry& registry) {
    registry.Add<DebugMenu, AutomaticProfiler, AutoProfilerConfiguration>();
    registry.Add<ShaderBenchmark, BulbTest, DebugScreen, DebugScreenAsset>();
    // Only schedules `Init`; the prefab is instantiated later, after the first scene and this
    // registration.
    Application::AtStartup(Application::Phase::AfterFirstScene, &DebugMenu::Init);
}

}  // namespace game
