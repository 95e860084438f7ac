#pragma once

#include "engine/math/Geometry.h"
#include "engine/scene/Component.h"

namespace engine {

/// Where a rectangle lies on the screen: an affine map from its own units, measured from its pivot, to pixels.
/// Pixels count from the lower-left corner of the window.
struct Placement {
    Rect rect;
    Vector2 origin;
    Vector2 right = Vector2::Right, up = Vector2::Up;

    Vector2 ToScreen(Vector2 local) const { return origin + right * local.x + up * local.y; }
    Vector2 ToLocal(Vector2 screenPoint) const;
    bool Contains(Vector2 screenPoint) const;
    /// Pixels to the unit.
    Vector2 Scale() const;
};

/// Makes its object a screen element: a rectangle anchored in its parent's, in canvas units, with y up.
/// Of the object's `Transform` only the local scale and the turn about z count.
///
/// In data, "anchor" sets both anchors and the pivot to one point, and "stretch": true fills the parent.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};  ///< Shares of the parent's rectangle.
    Vector2 pivot{0.5f, 0.5f};                             ///< A share of its own.
    Vector2 anchoredPosition;                              ///< From the anchors to the pivot.
    Vector2 sizeDelta{100, 100};                           ///< Its size, less the distance between the anchors.

    static void Describe(TypeBuilder<RectTransform>& type);

    void SetAnchor(Vector2 point) { anchorMin = anchorMax = pivot = point; }
    void SetStretch(bool fillParent);

    /// From the lower-left anchor to the lower-left corner. `offsetMax` is the same for the upper right.
    Vector2 OffsetMin() const;
    void SetOffsets(Vector2 offsetMin, Vector2 offsetMax);

    /// Its pivot, in pixels.
    Vector2 ScreenPosition() const { return GetPlacement().origin; }
    void SetScreenPosition(Vector2 pixels);
    /// Moves it along its own axes. No scale, its own or a parent's, changes the distance.
    void Translate(Vector2 canvasUnits);

    Placement GetPlacement() const;
    Placement PlaceIn(const Placement& parent) const;

private:
    Placement ParentPlacement() const;
};

}  // namespace engine
