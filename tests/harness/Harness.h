#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"

/// The real engine with no display, a stepped clock and a user folder of its own. Files in tests/data can be
/// loaded like packaged data. Tests and benchmarks both stand on it; there can be one per process.
class Harness {
public:
    enum class Scope {
        Engine,  ///< Only the engine's types are registered.
        Game,    ///< The game's types too, and its start-up hooks run.
    };

    explicit Harness(Scope scope);
    ~Harness();

    /// Runs the start-up phases around the first scene. Without it they run, with no scene, at the first load or
    /// frame; until then `Preferences` can be seeded.
    void Start(std::optional<int> firstScene);
    /// Quits as the player would. The user folder stays until the harness goes.
    void Quit();

    // These throw, with the logged error, if the scene does not load.
    void LoadScene(int buildIndex);
    void LoadSceneFile(std::string_view path);
    /// A whole scene, or just the array of its objects.
    void LoadSceneText(std::string_view json, int buildIndex = -1);

    /// Frames are not drawn unless `drawing` is on.
    void RunFrames(int count);
    void RunSeconds(float seconds);
    /// False if `done` still does not hold after that long.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& done, float maxSeconds);
    /// Runs one frame and draws it.
    void DrawFrame();

    /// The first object of that name, active or not, and its `T`. They throw if there is none.
    static engine::SceneObject& Find(std::string_view name);
    template <class T> static T& Find(std::string_view name) { return *Find(name).GetComponent<T>(); }

    /// Whether a line of any level holds `text`.
    bool Logged(std::string_view text) const;
    /// The errors logged since the last call.
    std::vector<std::string> TakeErrors();

    float frameTime = 1.0f / 30;
    engine::Engine::Drawing drawing = engine::Engine::Drawing::Off;
    std::vector<std::string> logLines;
    bool keepsLog = true;  ///< Into `logLines`; a bench that counts allocations keeps only the errors.

private:
    void EnsureStarted();
    void ExpectLoaded(bool loaded);

    std::string temporaryFolder;
    std::vector<std::string> errors;
    engine::Log::Listener listener;
    std::optional<engine::Engine> host;
    bool started = false;
};
