#pragma once

#include "engine/math/Geometry.h"
#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
}

namespace UI {

/// The part of the screen that no notch hides, as pixels from each edge.
class SafeArea {
public:
    SafeArea() = default;
    SafeArea(engine::Rect safeRect, engine::Vector2 screenSize);
    /// `safeArea`, with no margin narrower than `minOffset`.
    SafeArea(const SafeArea& safeArea, float minOffset);

    engine::Rect Area() const { return area; }
    engine::Vector2 Resolution() const { return resolution; }
    float OffsetLeft() const { return left; }
    float OffsetRight() const { return right; }
    float OffsetTop() const { return top; }
    float OffsetBottom() const { return bottom; }
    bool IsValid() const { return valid; }

private:
    engine::Rect area;
    engine::Vector2 resolution;
    float left = 0, right = 0, top = 0, bottom = 0;
    bool valid = false;
};

/// Draws in the edges of a screen element that fills the screen, so that it lies in the safe area. It does so once.
class SafeZone : public engine::Component {
public:
    float _offset = 25;  ///< The narrowest margin, in pixels.

    static void Describe(engine::TypeBuilder<SafeZone>& type);
    /// Clamped.
    static float MapToRange(float value, float valueMin, float valueMax, float newMin, float newMax);

    void OnStart();

private:
    void SetSize(const SafeArea& area);

    engine::Ref<engine::RectTransform> rectTransform;
};

}  // namespace UI
