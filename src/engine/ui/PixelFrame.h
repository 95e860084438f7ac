#pragma once

#include "engine/ui/Atlas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

/// A placement measured in whole pixels, so that what is rasterised for it lands on the screen texel for pixel.
struct PixelFrame {
    Vector2 origin;  ///< Its lower-left corner.
    Vector2 size;
    Vector2 right = Vector2::Right, up = Vector2::Up;  ///< Unit length.

    static PixelFrame Of(const Placement& placement);

    /// `area` is measured from the frame's origin.
    void Draw(Rect area, Rect texels, const std::array<Color, 4>& colors) const;
    void Draw(Rect area, Rect texels, Color color) const { Draw(area, texels, {color, color, color, color}); }
};

}  // namespace engine
