#pragma once

#include "Recipe.h"
#include "engine/math/Geometry.h"

namespace terrain {

/// The shape and colour of a recipe's ground at any point (x, z).
class Landscape {
public:
    explicit Landscape(const Recipe& described);

    const Recipe& recipe;

    /// Around the walkable ground.
    engine::Rect Extent() const { return extent; }
    /// The distance to the edge of the walkable ground; negative on it.
    float EdgeDistance(engine::Vector2 point) const;
    float Height(engine::Vector2 point) const;
    /// On a path's worn middle, or on paving.
    bool IsBare(engine::Vector2 point) const;
    engine::Color FaceColor(engine::Vector3 center, engine::Vector3 normal) const;

private:
    float FloorHeight(engine::Vector2 point) const;
    float HillHeight(engine::Vector2 point, float edgeDistance) const;
    float TrailShare(engine::Vector2 point) const;
    bool IsPaved(engine::Vector2 point) const;
    /// In 0..1, with features about `size` across.
    float Noise(engine::Vector2 point, float size) const;

    engine::Rect extent;
};

}  // namespace terrain
