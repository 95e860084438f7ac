#pragma once

#include "core/events/Handler.h"
#include "engine/assets/Asset.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

class MorvaneManager;

struct ProfilerSceneLocations {
    std::string _scenePath;  ///< The scene's name; with any other spelling the tour loads it over and over.
    std::vector<engine::Vector3> _locations;

    static void Describe(engine::TypeBuilder<ProfilerSceneLocations>& type);

    const std::string& ScenePath() const { return _scenePath; }
    const std::vector<engine::Vector3>& Locations() const { return _locations; }
};

class AutoProfilerConfiguration : public engine::Asset {
public:
    std::vector<ProfilerSceneLocations> _sceneLocations;
    float _teleportDelay = 5;  ///< Seconds to stay at each place, for whoever drives the tour.

    static void Describe(engine::TypeBuilder<AutoProfilerConfiguration>& type);
};

/// A tour of places worth measuring. Its caller moves it on, one step at a time, and adds the result lines.
class AutomaticProfiler : public engine::Component {
public:
    engine::Ref<AutoProfilerConfiguration> _configuration;
    /// Hears of each scene that loads during the tour.
    VelmoraCore::Utility::Handler<int> _onSceneLoad;
    engine::Ref<MorvaneManager> _morvaneManager;
    std::vector<std::string> profilerData;

    static void Describe(engine::TypeBuilder<AutomaticProfiler>& type);

    void StartProfiling();
    /// Loads the next place's scene if that is not the running one, and otherwise moves the player there.
    void TeleportToNextLocation();
    /// Logs the results.
    void StopProfiling();

private:
    void ListenToSceneLoads();

    float _startTime = 0;  ///< Of the latest step.
    bool _isProfiling = false;
    int _currentSceneIndex = 0, _currentLocationIndex = 0;
    bool isListening = false;
};
