/*
 * Keeps an end time while it runs and a remaining time while it is paused, and works out the rest
 * from the clock when asked. Started at 100 for 10 seconds and paused at 104, it holds 6; resumed
 * at 120, it ends at 126.
 */
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Time.h"

/// Counts down in game time. It needs no updating.
class CountdownTimer {
public:
    static float currentTime() { return engine::Time::Now(); }

    bool Started() const { return started; }
    bool IsPaused() const { return paused; }

    float TimeRemaining() const {
        if (!started) return 0;
        // Stays at 0 once the end has passed, and Started() remains true until Stop is called.
        return paused ? remainingTime : engine::Math::Max(endTime - currentTime(), 0);
    }
    float NormalizedTimeRemaining() const { return engine::Math::Ratio(TimeRemaining(), totalCountDownTime); }

    void Start(float seconds) {
        totalCountDownTime = seconds;
        endTime = currentTime() + seconds;
        started = true;
        paused = false;
    }
    void Stop() { started = paused = false; }

    void Pause() {
        if (!paused) remainingTime = TimeRemaining();
        paused = true;
    }
    void Resume() {
        // Without this test, resuming a running timer would replace its end with an old remainder.
        if (paused) endTime = currentTime() + remainingTime;
        paused = false;
    }

    /// A negative time shortens it.
    void AddTime(float seconds) { (paused ? remainingTime : endTime) += seconds; }

private:
    bool started = false, paused = false;
    float endTime = 0, remainingTime = 0, totalCountDownTime = 0;
};
