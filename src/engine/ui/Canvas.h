#pragma once

#include "engine/ui/RectTransform.h"

namespace engine {

class Camera;

/// The root of a tree of screen elements, which are drawn in hierarchy order. It fills the window.
/// While it is disabled nothing below it is drawn or takes touches, but the components there keep running.
class Canvas : public Component {
public:
    enum class Mode {
        Overlay,
        Camera,  ///< Belongs to `camera`: shown only while that renders, and under every overlay canvas.
    };

    Mode mode = Mode::Overlay;
    Ref<Camera> camera;  ///< Without one the canvas is an overlay.
    float planeDistance = 100;
    int sortingOrder = 0;  ///< Higher ones are drawn later, and are touched first.
    /// The canvas is scaled so that this many units just fit the window. Zero makes a unit one pixel.
    Vector2 referenceSize{1280, 720};

    static void Describe(TypeBuilder<Canvas>& type);

    void OnEnable();
    void OnDisable();

    /// Pixels to the unit.
    float ScaleFactor() const;
    /// The window, in units.
    Vector2 Size() const { return GetPlacement().rect.Size(); }
    Placement GetPlacement() const;

    /// Those that are shown, in drawing order. Invalid after the next call.
    static std::span<Canvas* const> Visible();
};

void Describe(TypeBuilder<Canvas::Mode>& type);

}  // namespace engine
