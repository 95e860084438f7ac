#pragma once

#include <functional>

/// The running program as a whole.
namespace engine::Application {

enum class Phase { BeforeSplash, BeforeFirstScene, AfterFirstScene };

/// Runs `hook` during start-up. Hooks of one phase run in the order they were added.
void AtStartup(Phase phase, std::function<void()> hook);
void RunStartupHooks(Phase phase);

/// The dev build counts as a debug build and as running inside the editor.
bool IsDevBuild();

/// False in build tools, which load scenes only to look at them: no game component gets a callback there,
/// and a reference to a file under "baked/" reads as empty.
bool IsPlaying();
void SetPlaying(bool playing);

/// Frames per second that the loop sleeps down to; zero or less for no limit.
int TargetFrameRate();
void SetTargetFrameRate(int framesPerSecond);

/// True while the program is in the background. A change calls every `OnApplicationPause`.
bool IsPaused();
void SetPaused(bool paused);

/// Ends the run after this frame, through the quit callbacks.
void Quit();
bool IsQuitting();

}  // namespace engine::Application
