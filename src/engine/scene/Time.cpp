/*
 * Moves the clocks on once a frame, keeping real time exact while game and unscaled time advance
 * by clamped steps.
 */
#include "engine/scene/Time.h"

#include "engine/math/Math.h"

namespace engine::Time {
namespace {

constexpr float MinDelta = 1e-6f;

double realSinceStart = 0;
std::int64_t wallClockAtStart = 0;

}  // namespace

// Negative scales and NaN fail the comparison and become 0.
void SetScale(float scale) { state.scale = scale > 0 ? Math::Min(scale, 100) : 0; }

float Real() { return static_cast<float>(realSinceStart); }

std::int64_t WallClockMilliseconds() { return wallClockAtStart + static_cast<std::int64_t>(realSinceStart * 1000); }

void Start(std::int64_t wallClockMilliseconds) {
    state = {};
    realSinceStart = 0;
    wallClockAtStart = wallClockMilliseconds;
}

void Advance(double realSeconds) {
    realSinceStart += realSeconds;
    state.unscaledDelta = Math::Clamp(static_cast<float>(realSeconds), MinDelta, MaxDelta);
    // At scale 0 this still gives `MinDelta`, so dividing by the delta stays possible.
    state.delta = Math::Clamp(state.unscaledDelta * state.scale, MinDelta, MaxDelta);
    state.unscaledNow += state.unscaledDelta;
    state.now += state.delta;
    ++state.frame;
}

}  // namespace engine::Time
