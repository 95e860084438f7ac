#pragma once

#include <cstdint>

/// The engine's clocks, in seconds. Nothing else may read the time, so that a stepped run repeats exactly.
namespace engine::Time {

inline constexpr float FixedDelta = 0.02f;
inline constexpr float MaxDelta = 1.0f / 3;

struct Clock {
    double now = 0, unscaledNow = 0, fixedNow = 0, sceneStart = 0;
    float delta = FixedDelta, unscaledDelta = FixedDelta, scale = 1;
    int frame = 0;
    bool inFixedStep = false;
};

/// Only the loop writes to this.
inline Clock state;

/// The scaled length of this frame, never zero; `FixedDelta` inside a physics step.
inline float Delta() { return state.inFixedStep ? FixedDelta : state.delta; }
inline float UnscaledDelta() { return state.unscaledDelta; }
/// Game time at the start of this frame or physics step.
inline float Now() { return static_cast<float>(state.inFixedStep ? state.fixedNow : state.now); }
inline float UnscaledNow() { return static_cast<float>(state.unscaledNow); }
inline float SinceSceneLoad() { return static_cast<float>(state.now - state.sceneStart); }
inline int FrameCount() { return state.frame; }

inline float Scale() { return state.scale; }
void SetScale(float scale);

/// Real time since start-up.
float Real();
/// The wall clock, in milliseconds since 1970.
std::int64_t WallClockMilliseconds();

/// For the loop: `wallClockMilliseconds` is the moment the run began.
void Start(std::int64_t wallClockMilliseconds);
/// For the loop: begins a frame `realSeconds` after the last one began.
void Advance(double realSeconds);

}  // namespace engine::Time
