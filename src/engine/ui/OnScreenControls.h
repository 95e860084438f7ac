#pragma once

#include "engine/ui/Controls.h"

namespace engine {

/// A control that stands in for part of a gamepad: while it is held it feeds actions of the input map.
/// It lets go of them when the finger lifts, when the touch is cancelled and when it is switched off.
class OnScreenControl : public Control {
public:
    /// Whether it is drawn, with all below it. It can be touched unseen, as long as it is `interactable`.
    bool visible = true;
    int playerId = 0;
    std::string horizontalAction, verticalAction;  ///< Optional; they follow the finger's drag.
    float reach = 100;                             ///< The drag that gives them their full value, in its own units.
    float deadZone = 0.15f;                        ///< A share of `reach`.
    BoundEvent onPress, onRelease;

    static void Describe(TypeBuilder<OnScreenControl>& type);

    bool IsHeld() const { return held; }

    void OnDisable() { OnPointerUp(false); }
    void OnPointerDown(Vector2 point) final;
    void OnPointerDrag(Vector2 point) final;
    void OnPointerUp(bool clicked) final;

protected:
    /// Does nothing for an empty name.
    void Feed(const std::string& action, float value) const;

private:
    /// Returns the screen point from which the drag is measured.
    virtual Vector2 Grab(Vector2 point) = 0;
    /// `tilt` is at most of unit length.
    virtual void ShowTilt([[maybe_unused]] Vector2 tilt) {}
    virtual void LetGo() = 0;

    void Tilt(Vector2 tilt);

    bool held = false;
    Vector2 dragOrigin;
};

/// Holds an action down for as long as the finger stays on the screen, even if it slides off the button.
class TouchButton : public OnScreenControl {
public:
    std::string action;

    static void Describe(TypeBuilder<TouchButton>& type);

private:
    Vector2 Grab(Vector2 point) override;
    void LetGo() override;
};

/// A stick that can be grabbed anywhere in its rectangle.
class TouchJoystick : public OnScreenControl {
public:
    Ref<RectTransform> base;  ///< Its pivot is the stick's centre.
    Ref<RectTransform> knob;  ///< A child of `base`.
    bool floating = false;    ///< The base comes to the finger, and goes back once that lifts.

    static void Describe(TypeBuilder<TouchJoystick>& type);

private:
    Vector2 Grab(Vector2 point) override;
    void ShowTilt(Vector2 tilt) override;
    void LetGo() override;

    Vector2 restingPlace;
};

}  // namespace engine
