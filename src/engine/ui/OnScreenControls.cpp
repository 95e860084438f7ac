/*
 * Turns touches on a control into values for the actions of one input player. Pressing calls
 * `Grab` for the drag's origin, each drag becomes a tilt that feeds the two axis actions, and
 * release sends zeros before `LetGo`. The button adds an action held at 1, and the joystick moves
 * its base and knob.
 */
#include "engine/ui/OnScreenControls.h"

#include <utility>

#include "engine/input/InputPlayer.h"

namespace engine {

void OnScreenControl::Describe(TypeBuilder<OnScreenControl>& type) {
    type.Base<Control>();
    type.Field("visible", &OnScreenControl::visible);
    type.Field("playerId", &OnScreenControl::playerId);
    type.Field("horizontalAction", &OnScreenControl::horizontalAction);
    type.Field("verticalAction", &OnScreenControl::verticalAction);
    type.Field("reach", &OnScreenControl::reach).AtLeast(1);
    type.Field("deadZone", &OnScreenControl::deadZone).Range(0, 0.9f);
    type.Field("onPress", &OnScreenControl::onPress);
    type.Field("onRelease", &OnScreenControl::onRelease);
    type.Property("IsHeld", &OnScreenControl::IsHeld);
}

void OnScreenControl::OnPointerDown(Vector2 point) {
    dragOrigin = Grab(point);
    // Set before the drag below, which ignores a control that is not held. Listeners of `onPress`
    // then find the axes already fed.
    held = true;
    OnPointerDrag(point);
    onPress.Invoke();
}

void OnScreenControl::OnPointerDrag(Vector2 point) {
    if (!held) return;
    const Placement placement = GetComponent<RectTransform>()->GetPlacement();
    // Both points are made local before subtracting, so `reach` is in the control's own units
    // however it is scaled or turned.
    Tilt(ClampLength((placement.ToLocal(point) - placement.ToLocal(dragOrigin)) / reach, 1));
}

void OnScreenControl::OnPointerUp(bool) {
    // Lifting the finger and disabling can both lead here; the exchange lets only the first one
    // release, so `onRelease` runs once for each press.
    if (!std::exchange(held, false)) return;
    Tilt(Vector2::Zero);
    LetGo();
    onRelease.Invoke();
}

void OnScreenControl::Tilt(Vector2 tilt) {
    // Rescales what lies beyond the dead zone so that the value starts from zero there. With a
    // dead zone of 0.15, a tilt of 0.575 feeds (0.575 - 0.15) / 0.85 = 0.5.
    const Vector2 axes = Normalized(tilt) * Math::InverseLerp(deadZone, 1, Length(tilt));
    Feed(horizontalAction, axes.x);
    Feed(verticalAction, axes.y);
    ShowTilt(tilt);
}

void OnScreenControl::Feed(const std::string& action, float value) const {
    if (!action.empty()) InputPlayer::Find(playerId)->SetOnScreenValue(action, value);
}

void TouchButton::Describe(TypeBuilder<TouchButton>& type) {
    type.Base<OnScreenControl>();
    type.Field("action", &TouchButton::action);
}

Vector2 TouchButton::Grab(Vector2 point) {
    Feed(action, 1);
    return point;
}

void TouchButton::LetGo() { Feed(action, 0); }

void TouchJoystick::Describe(TypeBuilder<TouchJoystick>& type) {
    type.Base<OnScreenControl>();
    type.Field("base", &TouchJoystick::base);
    type.Field("knob", &TouchJoystick::knob);
    type.Field("floating", &TouchJoystick::floating);
}

Vector2 TouchJoystick::Grab(Vector2 point) {
    // Noted before the base may move, for `LetGo` to restore.
    restingPlace = base->anchoredPosition;
    if (floating) base->SetScreenPosition(point);
    // The drag is measured from the stick's centre, so without `floating` a press off the centre
    // tilts it at once.
    return base->ScreenPosition();
}

void TouchJoystick::ShowTilt(Vector2 tilt) {
    if (knob) knob->anchoredPosition = tilt * reach;
}

void TouchJoystick::LetGo() {
    if (base) base->anchoredPosition = restingPlace;
}

}  // namespace engine
