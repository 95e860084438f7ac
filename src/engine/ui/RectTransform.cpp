/*
 * Works out where a rectangle lies on the screen from its anchors, its pivot and the placement of
 * its nearest ancestor that has a `RectTransform` or a `Canvas`. `GetPlacement` climbs by
 * recursion until a canvas supplies its own placement. Nothing is cached here, so each call sees
 * the current fields. The setters work backwards from such a placement to `anchoredPosition`.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

// Solves offset = right * x + up * y by cross products, so the axes need not be perpendicular but
// must not be parallel. With axes (2, 0) and (0, 2), an offset of (20, 10) gives (40, 20) / 4 =
// (10, 5).
Vector2 Placement::ToLocal(Vector2 screenPoint) const {
    const Vector2 offset = screenPoint - origin;
    return Vector2{Cross(offset, up), Cross(right, offset)} / Cross(right, up);
}

bool Placement::Contains(Vector2 screenPoint) const {
    // The first test keeps `ToLocal` from dividing by zero; a rectangle scaled flat contains no
    // point.
    return Cross(right, up) != 0 && rect.Contains(ToLocal(screenPoint));
}

Vector2 Placement::Scale() const { return {Length(right), Length(up)}; }

void RectTransform::Describe(TypeBuilder<RectTransform>& type) {
    type.Field("anchorMin", &RectTransform::anchorMin);
    type.Field("anchorMax", &RectTransform::anchorMax);
    type.Field("pivot", &RectTransform::pivot);
    type.Field("anchoredPosition", &RectTransform::anchoredPosition);
    type.Field("sizeDelta", &RectTransform::sizeDelta);
    type.Property("anchor", nullptr, &RectTransform::SetAnchor);
    type.Property("stretch", nullptr, &RectTransform::SetStretch);
}

void RectTransform::SetStretch(bool fillParent) {
    // False leaves the anchors and offsets as they are.
    if (!fillParent) return;
    anchorMin = Vector2::Zero;
    anchorMax = Vector2::One;
    SetOffsets({}, {});
}

Vector2 RectTransform::OffsetMin() const { return anchoredPosition - Scaled(sizeDelta, pivot); }

void RectTransform::SetOffsets(Vector2 offsetMin, Vector2 offsetMax) {
    // The size comes first because the position depends on it. Offsets of 10 and -10 with a pivot
    // of 0.5 give a size delta of -20 and a position of 10 - 10 = 0.
    sizeDelta = offsetMax - offsetMin;
    anchoredPosition = offsetMin + Scaled(sizeDelta, pivot);
}

void RectTransform::SetScreenPosition(Vector2 pixels) {
    const Placement parent = ParentPlacement();
    // Adds the distance from the present pivot to the wanted one, in the parent's units, which
    // `anchoredPosition` is measured in.
    anchoredPosition += parent.ToLocal(pixels) - parent.ToLocal(PlaceIn(parent).origin);
}

void RectTransform::Translate(Vector2 canvasUnits) {
    const Ref<Canvas> canvas = GetComponentInParent<Canvas>();
    const Vector2 pixels = canvasUnits * (canvas ? canvas->ScaleFactor() : 1);
    const Placement placement = GetPlacement();
    // The axes are normalized to take out every scale; only the canvas factor turns units into
    // pixels.
    SetScreenPosition(placement.origin + Normalized(placement.right) * pixels.x + Normalized(placement.up) * pixels.y);
}

Placement RectTransform::GetPlacement() const {
    if (const Ref<Canvas> canvas = GetComponent<Canvas>()) return canvas->GetPlacement();
    return PlaceIn(ParentPlacement());
}

// With a parent 800 wide, anchors at 0 and 1 and a size delta of -20, the span is 800 and the
// width 780. A pivot of 0.5 then makes the rectangle run from -390 to 390.
Placement RectTransform::PlaceIn(const Placement& parent) const {
    const Vector2 span = Scaled(parent.rect.Size(), anchorMax - anchorMin);
    const Vector2 anchored = parent.rect.Min() + Scaled(parent.rect.Size(), anchorMin) + Scaled(span, pivot);
    const Vector2 size = span + sizeDelta;

    const Vector3 scale = GetTransform().LocalScale();
    const Vector3 turned = GetTransform().LocalRotation() * Vector3::Right;
    // `turned` holds the cosine and sine of the turn, and `up` is built as its perpendicular.
    return {.rect = {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y},
            .origin = parent.ToScreen(anchored + anchoredPosition),
            .right = (parent.right * turned.x + parent.up * turned.y) * scale.x,
            .up = (parent.up * turned.x - parent.right * turned.y) * scale.y};
}

// Ancestors with neither component are passed over. Where one has both, the canvas decides.
Placement RectTransform::ParentPlacement() const {
    for (Ref<Transform> above = GetTransform().Parent(); above; above = above->Parent()) {
        if (const Ref<Canvas> canvas = above->GetComponent<Canvas>()) return canvas->GetPlacement();
        if (const Ref<RectTransform> rect = above->GetComponent<RectTransform>()) return rect->GetPlacement();
    }
    // With nothing above, the default axes make one unit one pixel.
    return {};
}

}  // namespace engine
