#pragma once

#include <cstdint>
#include <optional>

namespace engine {

struct EngineSettings {
    /// No display and no sound card: draw off screen, and render sound only on request.
    bool headless = false;
    /// Fixes the random generator and the wall clock, so that a run repeats.
    std::optional<std::uint64_t> seed;
};

/// Owns the services and runs the frame. There is one at a time.
class Engine {
public:
    enum class Drawing { Off, On };

    /// Registers the engine's types and starts its services. Throws if the machine cannot run them.
    explicit Engine(const EngineSettings& settings);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    /// Calls the quit callbacks, destroys the scene and stops the services.
    ~Engine();

    /// Runs the start-up hooks around the loading of the first scene, if one is given.
    void Start(std::optional<int> firstScene);
    /// One frame that begins `realSeconds` after the last.
    void RunFrame(double realSeconds, Drawing drawing);
    /// Runs frames by the real clock until the application quits.
    void Run();

private:
    void RunPhysicsSteps();
};

}  // namespace engine
