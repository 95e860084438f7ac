#pragma once

#include "engine/assets/Asset.h"
#include "engine/math/Vector.h"

namespace engine {

struct Bitmap;

/// A picture in one colour, made of outlines so that it is sharp at any size. Its origin is its centre, with y up.
class Sprite : public Asset {
public:
    /// Shapes are painted in order, each replacing what is under it: one of opacity zero cuts a hole.
    struct Shape {
        std::vector<Vector2> points;
        bool filled = true;     ///< Otherwise only its line is drawn.
        bool closed = true;     ///< The last point joins the first.
        bool smooth = false;    ///< A curve passes through the points.
        float radius = 0;       ///< How far it reaches beyond its line. One point with a radius is a disc.
        bool mirrored = false;  ///< Painted again, flipped left to right.
        float opacity = 1;

        static void Describe(TypeBuilder<Shape>& type);
    };

    Vector2 size{100, 100};
    std::vector<Shape> shapes;

    static void Describe(TypeBuilder<Sprite>& type);

    Bitmap Rasterise(int width, int height) const;
};

}  // namespace engine
