#pragma once

#include "engine/scene/Binding.h"
#include "engine/ui/RectTransform.h"

namespace engine {

/// A screen element that answers a finger or the mouse. It is touched in its own rectangle, or through a pointer
/// target below it, and then follows that pointer until it lifts. Points are in pixels.
class Control : public Component {
public:
    bool interactable = true;

    static void Describe(TypeBuilder<Control>& type);

    virtual void OnPointerDown(Vector2) {}
    /// Every later frame, up to the one in which it lifts.
    virtual void OnPointerDrag(Vector2) {}
    /// `clicked` is false if it lifted elsewhere, or the touch was cancelled.
    virtual void OnPointerUp([[maybe_unused]] bool clicked) {}
};

class Button : public Control {
public:
    BoundEvent onClick;

    static void Describe(TypeBuilder<Button>& type);

    /// Runs after the calls of `onClick`.
    void AddListener(std::function<void()> listener) { listeners.push_back(std::move(listener)); }

    void OnPointerUp(bool clicked) override;

private:
    std::vector<std::function<void()>> listeners;
};

/// Runs from the left end of its rectangle to the right.
class Slider : public Control {
public:
    float minValue = 0, maxValue = 1;
    Ref<RectTransform> fill, handle;  ///< Their anchors follow the value.
    BoundEvent onValueChanged;        ///< Gets the new value.

    static void Describe(TypeBuilder<Slider>& type);

    float GetValue() const { return value; }
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);

    void OnBeforeRender();
    void OnPointerDown(Vector2 point) override { OnPointerDrag(point); }
    void OnPointerDrag(Vector2 point) override;

private:
    float value = 0;
};

class Toggle : public Control {
public:
    Ref<SceneObject> whenOn, whenOff;  ///< Active in that state only.
    BoundEvent onValueChanged;         ///< Gets the new state.

    static void Describe(TypeBuilder<Toggle>& type);

    bool IsOn() const { return isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn = on; }

    void OnBeforeRender();
    void OnPointerUp(bool clicked) override;

private:
    bool isOn = false;
};

}  // namespace engine
