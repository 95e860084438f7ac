#pragma once

#include <cstdint>

#include "engine/input/KeyCode.h"
#include "engine/input/Pads.h"
#include "engine/math/Vector.h"

// Devices that reach the engine through SDL, as real ones do. Make them after the harness. What they do shows in the
// next frame, and stays until changed; a `Tap` is pressed in the next frame and released in the one after.

/// A gamepad, plugged in from the moment it is made.
class VirtualPad {
public:
    struct Rumble {
        float heavy = 0, light = 0;  ///< Motors 0 and 1, in 0..1.
    };

    VirtualPad() { Plug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;
    ~VirtualPad() { Unplug(); }

    void Plug();
    void Unplug();

    /// x right, y up.
    void SetLeftStick(engine::Vector2 position);
    void SetRightStick(engine::Vector2 position);
    void SetLeftTrigger(float pull) { SetAxis(engine::PadAxis::LeftTrigger, pull); }
    void SetRightTrigger(float pull) { SetAxis(engine::PadAxis::RightTrigger, pull); }
    void SetAxis(engine::PadAxis axis, float value);

    void Set(engine::PadButton button, bool held);
    void Press(engine::PadButton button) { Set(button, true); }
    void Release(engine::PadButton button) { Set(button, false); }
    void Tap(engine::PadButton button) { Press(button), Release(button); }
    /// Lets go of every button, stick and trigger.
    void ReleaseAll();

    /// What the motors were last told.
    Rumble LastRumble() const { return rumble; }

private:
    std::int32_t instanceId = -1;
    Rumble rumble;
};

namespace Keyboard {

void Press(engine::KeyCode key);
void Release(engine::KeyCode key);
void Tap(engine::KeyCode key);
/// A press that SDL calls a repeat, as it does while it holds the key.
void Repeat(engine::KeyCode key);

}  // namespace Keyboard

namespace Mouse {

/// With the left button, at a point in pixels from the lower left corner.
void Click(engine::Vector2 at);

}  // namespace Mouse

/// One finger on the touch screen; several can be down at once. Positions are pixels from the lower left corner.
class Finger {
public:
    void Press(engine::Vector2 at);
    void MoveTo(engine::Vector2 to);
    void Release();
    void Tap(engine::Vector2 at) { Press(at), Release(); }

private:
    void Send(std::uint32_t eventType) const;

    static inline std::int64_t nextId = 1;

    std::int64_t id = nextId++;
    engine::Vector2 position;
};

/// As when the player switches to another window, and back.
void SetWindowFocus(bool focused);
