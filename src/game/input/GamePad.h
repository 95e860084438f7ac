#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

/// Publishes the raw state of the pads, with keys standing in for the sticks, triggers and bumpers.
/// The state keeps its last values while no such component runs.
class GamePad : public engine::Component {
public:
    struct GamePadAxis {
        engine::Vector2 LeftStick, RightStick;
        float LeftTrigger, RightTrigger;
    };

    struct DPadButton {
        bool Up, Down, Left, Right;
    };

    struct ActionButton {
        bool A, B, X, Y, Back, Start, LeftStick, RightStick, LeftBumper, RightBumper;
    };

    static GamePadAxis Axis();

    // Held, pressed in this frame, and released in this frame.
    static DPadButton DPad();
    static DPadButton DPadDown();
    static DPadButton DPadUp();
    static ActionButton Button();
    static ActionButton ButtonDown();
    static ActionButton ButtonUp();

    void OnFrame();
};
