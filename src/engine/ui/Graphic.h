#pragma once

#include "engine/math/Color.h"
#include "engine/ui/RectTransform.h"

namespace engine {

/// Something drawn in its object's rectangle.
class Graphic : public Component {
public:
    Color color = Color::White;
    /// Takes the touches that land on it, even while it is transparent. They go to the nearest `Control` at or
    /// above it, and count as being over the UI.
    bool pointerTarget = false;

    static void Describe(TypeBuilder<Graphic>& type);

    virtual void Draw(const Placement& placement, float opacity) const = 0;
};

}  // namespace engine
