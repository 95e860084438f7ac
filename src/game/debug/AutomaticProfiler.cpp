/*
 * Walks the player through a configured list of scenes and places, one step per call. Two indices
 * hold the position in the tour and survive scene loads, so a step that has to load a scene leaves
 * them alone and the next step carries on there. Running out of places ends the tour and logs the
 * collected lines.
 */
#include "game/debug/AutomaticProfiler.h"

#include "devtools/monitor/MorvaneManager.h"
#include "engine/assets/Scenes.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

using namespace engine;

void ProfilerSceneLocations::Describe(TypeBuilder<ProfilerSceneLocations>& type) {
    type.Field("_scenePath", &ProfilerSceneLocations::_scenePath);
    type.Field("_locations", &ProfilerSceneLocations::_locations);
}

void AutoProfilerConfiguration::Describe(TypeBuilder<AutoProfilerConfiguration>& type) {
    type.Field("_sceneLocations", &AutoProfilerConfiguration::_sceneLocations);
    type.Field("_teleportDelay", &AutoProfilerConfiguration::_teleportDelay);
}

void AutomaticProfiler::Describe(TypeBuilder<AutomaticProfiler>& type) {
    type.Field("_configuration", &AutomaticProfiler::_configuration);
    type.Field("_morvaneManager", &AutomaticProfiler::_morvaneManager);
    type.Method("StartProfiling", &AutomaticProfiler::StartProfiling);
    type.Method("TeleportToNextLocation", &AutomaticProfiler::TeleportToNextLocation);
    type.Method("StopProfiling", &AutomaticProfiler::StopProfiling);
}

void AutomaticProfiler::StartProfiling() {
    profilerData.clear();
    Log::Info("Started Automatic Profiling");
    _startTime = Time::Now();
    _isProfiling = true;
    // Comes before the first step, which may itself load a scene that `_onSceneLoad` should hear
    // of.
    ListenToSceneLoads();
    TeleportToNextLocation();
}

void AutomaticProfiler::ListenToSceneLoads() {
    // Subscribes once per component, however often profiling starts. The callback tests its
    // reference because the subscription can outlast the component.
    if (std::exchange(isListening, true)) return;
    Scenes::OnLoaded([self = Ref(this)](int buildIndex) {
        if (self && self->_isProfiling) self->_onSceneLoad(buildIndex);
    });
}

void AutomaticProfiler::TeleportToNextLocation() {
    const std::vector<ProfilerSceneLocations>& tour = _configuration->_sceneLocations;
    // If the first scene is running and has two places, calls one and two move the player, call
    // three loads the second scene, and call four moves the player there. The location index
    // restarts at 0 with each new scene.
    for (; _currentSceneIndex < CountOf(tour); ++_currentSceneIndex, _currentLocationIndex = 0) {
        const ProfilerSceneLocations& stop = tour[_currentSceneIndex];
        if (Scenes::ActiveName() != stop.ScenePath()) return Scenes::Load(stop.ScenePath());
        // Tested after the load, so a scene without places is still loaded before it is passed
        // over.
        if (_currentLocationIndex >= CountOf(stop.Locations())) continue;
        SceneObject::FindWithTag("Player")->GetTransform().SetPosition(stop.Locations()[_currentLocationIndex]);
        ++_currentLocationIndex;
        _startTime = Time::Now();
        return;
    }
    StopProfiling();
}

void AutomaticProfiler::StopProfiling() {
    _isProfiling = false;
    Log::Info("========Profiler Results========");
    for (const std::string& line : profilerData) Log::Write(Log::Level::Info, line);
}
