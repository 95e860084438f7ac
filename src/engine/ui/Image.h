#pragma once

#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

/// A sprite, or else a rectangle. Lengths are in its own units.
/// A rectangle that is rounded, hollow or soft stays upright and has one opacity throughout.
class Image : public Graphic {
public:
    Ref<Sprite> sprite;      ///< Fitted into the rectangle, keeping its shape.
    float cornerRadius = 0;  ///< Half the shorter side or more makes a disc or a pill.
    float outline = 0;       ///< Above zero, only a line this thick inside the edge is drawn.
    float softness = 0;      ///< Its edge fades over this distance, for a glow or a shadow.
    /// Opacity at its left and right ends, and at its bottom and top, with a ramp between.
    Vector2 opacityAcross = Vector2::One, opacityUp = Vector2::One;

    static void Describe(TypeBuilder<Image>& type);

    void Draw(const Placement& placement, float opacity) const override;
};

}  // namespace engine
