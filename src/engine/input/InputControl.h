#pragma once

#include <cmath>

namespace engine {

/// One key, button or axis of a device, and what it has done in this frame.
struct InputControl {
    /// An axis counts as held from the first until it falls below the second, so that a tremor is not a run of presses.
    static constexpr float PressPoint = 0.5f, ReleasePoint = 0.25f;

    float value = 0;
    bool held = false, pressed = false, released = false;

    void BeginFrame() { pressed = released = false; }

    void Set(float newValue) {
        const bool nowHeld = std::abs(newValue) >= (held ? ReleasePoint : PressPoint);
        pressed |= nowHeld && !held;
        released |= held && !nowHeld;
        held = nowHeld;
        value = newValue;
    }

    /// Refuses to take back a press that no frame has seen yet.
    [[nodiscard]] bool TrySet(float newValue) {
        if (pressed && std::abs(newValue) < PressPoint) return false;
        Set(newValue);
        return true;
    }
};

}  // namespace engine
