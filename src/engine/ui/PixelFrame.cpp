/*
 * Snaps a placement's corner and size to whole pixels and draws areas of it as quads. Its axes
 * have unit length, so areas are given in pixels.
 */
#include "engine/ui/PixelFrame.h"

namespace engine {
namespace {

// Halves go up for negative values too: -2.5 gives -2, where `std::round` would give -3.
Vector2 Rounded(Vector2 v) { return {std::floor(v.x + 0.5f), std::floor(v.y + 0.5f)}; }

}  // namespace

PixelFrame PixelFrame::Of(const Placement& placement) {
    const Vector2 scale = placement.Scale();
    return {.origin = Rounded(placement.ToScreen(placement.rect.Min())),
            .size = Rounded(Scaled(placement.rect.Size(), scale)),
            .right = placement.right / scale.x,
            .up = placement.up / scale.y};
}

void PixelFrame::Draw(Rect area, Rect texels, const std::array<Color, 4>& colors) const {
    if (area.width <= 0 || area.height <= 0) return;
    const Vector2 corner = origin + right * area.x + up * area.y;
    const Vector2 across = right * area.width, upward = up * area.height;
    // Corners run lower left, lower right, upper right, upper left, and `colors` follows the same
    // order.
    Atlas::Draw({corner, corner + across, corner + across + upward, corner + upward}, texels, colors);
}

}  // namespace engine
