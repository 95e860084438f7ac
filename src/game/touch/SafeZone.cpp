/*
 * Insets a UI rectangle so that its content keeps clear of the screen's unsafe edges. `OnStart`
 * measures the safe area, and `SetSize` raises its margins to a minimum and applies them as
 * offsets.
 */
#include "game/touch/SafeZone.h"

#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace UI {

// Turns the rectangle into a margin per edge. On a screen 2000 wide, a safe area from x 100 to
// 1900 gives 100 left and 100 right.
SafeArea::SafeArea(Rect safeRect, Vector2 screenSize)
    : area(safeRect),
      resolution(screenSize),
      left(area.x),
      right(resolution.x - area.Max().x),
      top(resolution.y - area.Max().y),
      bottom(area.y),
      valid(true) {}

SafeArea::SafeArea(const SafeArea& safeArea, float minOffset) : SafeArea(safeArea) {
    // A minimum, not an addition: with 20, a margin of 0 becomes 20 and one of 100 stays.
    for (float* offset : {&left, &right, &top, &bottom}) *offset = Math::Max(*offset, minOffset);
}

void SafeZone::Describe(TypeBuilder<SafeZone>& type) { type.Field("_offset", &SafeZone::_offset); }

float SafeZone::MapToRange(float value, float valueMin, float valueMax, float newMin, float newMax) {
    return Math::Lerp(newMin, newMax, Math::InverseLerp(valueMin, valueMax, value));
}

void SafeZone::OnStart() {
    rectTransform = GetComponent<RectTransform>();
    if (rectTransform) return SetSize(SafeArea(Screen::SafeArea(), Screen::Size()));
    Log::Error("SafeZone is on a non-UI element");
    Owner().SetActive(false);
}

void SafeZone::SetSize(const SafeArea& area) {
    const SafeArea margins(area, _offset);
    // Margins are in pixels but offsets in the element's units: at scale 2, 100 pixels become 50.
    // The right and top ones are negated to point inwards.
    const float pixelsPerUnit = rectTransform->GetPlacement().Scale().x;
    rectTransform->SetOffsets(Vector2{margins.OffsetLeft(), margins.OffsetBottom()} / pixelsPerUnit,
                              Vector2{-margins.OffsetRight(), -margins.OffsetTop()} / pixelsPerUnit);
}

}  // namespace UI
