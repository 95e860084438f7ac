/*
 * Turns pointer events into clicks, slider values and toggle states, and reports changes through
 * bound events. Slider and Toggle only store their state when it is set; their OnBeforeRender then
 * carries it over to the elements that show it.
 */
#include "engine/ui/Controls.h"

namespace engine {

void Control::Describe(TypeBuilder<Control>& type) {
    type.Requires<RectTransform>();
    type.Field("interactable", &Control::interactable);
}

void Button::Describe(TypeBuilder<Button>& type) {
    type.Base<Control>();
    type.Requires<RectTransform>();
    type.Field("onClick", &Button::onClick);
}

void Button::OnPointerUp(bool clicked) {
    if (!clicked) return;
    onClick.Invoke();
    // A listener may add another.
    for (const auto& listener : std::vector(listeners)) listener();
}

void Slider::Describe(TypeBuilder<Slider>& type) {
    type.Base<Control>();
    type.Requires<RectTransform>();
    type.Field("minValue", &Slider::minValue);
    type.Field("maxValue", &Slider::maxValue);
    type.Field("value", &Slider::value);
    type.Field("fill", &Slider::fill);
    type.Field("handle", &Slider::handle);
    type.Field("onValueChanged", &Slider::onValueChanged);
}

void Slider::SetValue(float newValue) {
    const float before = value;
    SetValueWithoutNotify(newValue);
    // Compared after clamping, so dragging on past an end stays silent: in a range of 0 to 1,
    // going from 1 to 1.4 leaves 1.
    if (value != before) onValueChanged.Invoke(Value::Of(value));
}

void Slider::SetValueWithoutNotify(float newValue) { value = Math::Clamp(newValue, minValue, maxValue); }

void Slider::OnBeforeRender() {
    const float share = Math::InverseLerp(minValue, maxValue, value);
    if (fill) fill->anchorMax.x = share;
    // Both anchors move together, so the handle shifts without stretching, whereas the fill moves
    // only its right one.
    if (handle) handle->anchorMin.x = handle->anchorMax.x = share;
}

void Slider::OnPointerDrag(Vector2 point) {
    const Placement track = GetComponent<RectTransform>()->GetPlacement();
    // The distance from the left edge becomes a share of the width: local x 50 on a track from
    // -100 of width 200 gives 0.75, or 7.5 in a range of 0 to 10.
    SetValue(Math::Lerp(minValue, maxValue, Math::Ratio(track.ToLocal(point).x - track.rect.x, track.rect.width)));
}

void Toggle::Describe(TypeBuilder<Toggle>& type) {
    type.Base<Control>();
    type.Requires<RectTransform>();
    type.Field("isOn", &Toggle::isOn);
    type.Field("whenOn", &Toggle::whenOn);
    type.Field("whenOff", &Toggle::whenOff);
    type.Field("onValueChanged", &Toggle::onValueChanged);
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn) return;
    // Stored before the event, so a listener that asks IsOn sees the new state.
    isOn = on;
    onValueChanged.Invoke(Value::Of(isOn));
}

void Toggle::OnBeforeRender() {
    // Applied here rather than in SetIsOn, so a state loaded from data or set without notice shows
    // as well.
    if (whenOn) whenOn->SetActive(isOn);
    if (whenOff) whenOff->SetActive(!isOn);
}

void Toggle::OnPointerUp(bool clicked) {
    if (clicked) SetIsOn(!isOn);
}

}  // namespace engine
