#pragma once

#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

/// A sprite, or else a rectangle that may be rounded, hollow or soft-edged. Lengths are in its own units.
class Image : public Graphic {
public:
    Ref<Sprite> sprite;      ///< Fitted into the rectangle, keeping its shape.
    float cornerRadius = 0;  ///< Half the shorter side or more makes a disc or a pill.
    float outline = 0;       ///< Above zero, only a line this thick inside the edge is drawn.
    float softness = 0;      ///< It fades out over this distance inside the edge.
    /// Opacity at its left and right ends, and at its bottom and top, with a ramp between.
    Vector2 opacityAcross = Vector2::One, opacityUp = Vector2::One;

    static void Describe(TypeBuilder<Image>& type);

    void Draw(const Placement& placement, float opacity) const override;
};

}  // namespace engine
