/*
 * Holds the program-wide state, such as paused, playing and quitting, and runs the start-up hooks
 * phase by phase. Most setters merely store a value for others to read; a change of pause also
 * reaches the audio and the scene.
 */
#include "engine/platform/Application.h"

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/scene/World.h"

namespace engine::Application {
namespace {

struct Hook {
    Phase phase;
    std::function<void()> run;
};

std::vector<Hook> hooks;
int targetFrameRate = 60;
bool isPlaying = true;
bool isPaused = false;
bool isQuitting = false;

}  // namespace

void AtStartup(Phase phase, std::function<void()> hook) { hooks.push_back({phase, std::move(hook)}); }

void RunStartupHooks(Phase phase) {
    // A hook may add others.
    for (std::size_t i = 0; i < hooks.size(); ++i) {
        // Runs a copy, because a hook that adds another may make the vector move its elements, the
        // running function among them.
        if (hooks[i].phase == phase) World::Guarded(nullptr, std::function(hooks[i].run));
    }
}

bool IsDevBuild() { return LANTERNWING_DEV; }

bool IsPlaying() { return isPlaying; }
void SetPlaying(bool playing) { isPlaying = playing; }

int TargetFrameRate() { return targetFrameRate; }
void SetTargetFrameRate(int framesPerSecond) { targetFrameRate = framesPerSecond; }

bool IsPaused() { return isPaused; }

void SetPaused(bool paused) {
    // Setting the same value again does nothing, so callbacks come only on a real change.
    if (std::exchange(isPaused, paused) == paused) return;
    Audio::SetSuspended(paused);
    World::Broadcast(Callback::ApplicationPause, &paused);
}

void Quit() { isQuitting = true; }
bool IsQuitting() { return isQuitting; }

}  // namespace engine::Application
