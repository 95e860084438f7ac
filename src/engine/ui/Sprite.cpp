/*
 * Rasterises a sprite's shapes into a bitmap of coverage values. Each shape is flattened to
 * straight pieces, scaled to pixels around the bitmap's centre, and painted by the distance from
 * each pixel's centre to that path. Shapes blend over earlier ones in the same bitmap, so their
 * order matters.
 */
#include "engine/ui/Sprite.h"

#include <algorithm>

#include "engine/ui/Atlas.h"

namespace engine {
namespace {

constexpr int StepsPerCurve = 8;

using Path = std::vector<Vector2>;

// The curve from `b` at t = 0 to `c` at t = 1; `a` and `d` only shape its slope at the ends.
Vector2 CatmullRom(Vector2 a, Vector2 b, Vector2 c, Vector2 d, float t) {
    return b + ((c - a) + ((a * 2 - b * 5 + c * 4 - d) + ((b - c) * 3 + d - a) * t) * t) * (t / 2);
}

/// The shape's line as straight pieces. A closed one ends where it began.
Path Flatten(const Sprite::Shape& shape) {
    const int count = CountOf(shape.points);
    const auto point = [&](int i) {
        // Neighbours are asked for from -1 up to two past the current point. A closed shape wraps
        // round, while an open one repeats its end points.
        return At(shape.points, shape.closed ? (i + count) % count : Math::ClampInt(i, 0, count - 1));
    };
    const int pieces = shape.closed ? count : count - 1;
    const int steps = shape.smooth ? StepsPerCurve : 1;

    Path path;
    for (int i = 0; i < pieces; ++i) {
        for (int step = 0; step < steps; ++step) {
            const float t = static_cast<float>(step) / static_cast<float>(steps);
            path.push_back(CatmullRom(point(i - 1), point(i), point(i + 1), point(i + 2), t));
        }
    }
    // Each piece adds only its start, so the end is added here: the first point again if closed,
    // the last one if open.
    path.push_back(point(pieces));
    return path;
}

/// Negative inside a filled path.
float DistanceTo(const Path& path, bool filled, Vector2 point) {
    // Holds the squared distance; the root is taken once, at the end.
    float nearest = Math::Highest;
    bool inside = false;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const Vector2 edge = path[i] - path[i - 1], offset = point - path[i - 1];
        const Vector2 gap = offset - edge * Math::Clamp01(Math::Ratio(Dot(offset, edge), Dot(edge, edge)));
        nearest = Math::Min(nearest, Dot(gap, gap));
        // Counts the edges crossed to the right of the point, and an odd number means inside. The
        // uneven comparison counts a corner shared by two edges once and leaves out level edges,
        // so `edge.y` is not zero in the division.
        const bool spansRow = (path[i - 1].y > point.y) != (path[i].y > point.y);
        if (spansRow && offset.x < edge.x * offset.y / edge.y) inside = !inside;
    }
    return filled && inside ? -std::sqrt(nearest) : std::sqrt(nearest);
}

/// The pixels from `first` up to `last` that something between `low` and `high` may touch.
std::pair<int, int> PixelsBetween(float low, float high, int count) {
    // The extra pixel on each side leaves room for the soft edge. From 3.2 to 7.5 in a row of 100
    // gives 2 up to 9, with 9 left out.
    return {std::max(Math::FloorToInt(low) - 1, 0), std::min(Math::CeilToInt(high) + 1, count)};
}

void Paint(Bitmap& bitmap, const Sprite::Shape& shape, Vector2 scale) {
    const Vector2 centre = Vector2{static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)} / 2;
    // Uses the vertical scale because the horizontal one is negative for a mirrored shape.
    const float radius = shape.radius * scale.y;
    Path path = Flatten(shape);
    Bounds bounds = Bounds::Empty();
    for (Vector2& point : path) {
        point = centre + Scaled(point, scale);
        bounds.Encapsulate(Vector3{point.x, point.y, 0});
    }
    bounds = bounds.Grown(radius);

    const auto [left, right] = PixelsBetween(bounds.min.x, bounds.max.x, bitmap.width);
    const auto [bottom, top] = PixelsBetween(bounds.min.y, bounds.max.y, bitmap.height);
    for (int y = bottom; y < top; ++y) {
        for (int x = left; x < right; ++x) {
            const Vector2 pixel{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // The edge fades over one pixel. With a radius of 3, a distance of 2.5 gives 1, 3
            // gives 0.5 and 3.5 gives 0.
            const float coverage = 0.5f + radius - DistanceTo(path, shape.filled, pixel);
            bitmap(x, y) = static_cast<std::uint8_t>(Math::Lerp(bitmap(x, y), shape.opacity * 255, coverage) + 0.5f);
        }
    }
}

}  // namespace

void Sprite::Shape::Describe(TypeBuilder<Shape>& type) {
    type.Field("points", &Shape::points);
    type.Field("filled", &Shape::filled);
    type.Field("closed", &Shape::closed);
    type.Field("smooth", &Shape::smooth);
    type.Field("radius", &Shape::radius).AtLeast(0);
    type.Field("mirrored", &Shape::mirrored);
    type.Field("opacity", &Shape::opacity).Range(0, 1);
}

void Sprite::Describe(TypeBuilder<Sprite>& type) {
    type.Field("size", &Sprite::size);
    type.Field("shapes", &Sprite::shapes);
}

Bitmap Sprite::Rasterise(int width, int height) const {
    Bitmap bitmap(width, height);
    // The scale comes from the width alone, so the height should be in the sprite's own
    // proportion.
    const float scale = Math::Ratio(static_cast<float>(width), size.x);
    for (const Shape& shape : shapes) {
        // `Flatten` needs at least one point, as it wraps indices by the count.
        if (shape.points.empty()) continue;
        Paint(bitmap, shape, {scale, scale});
        if (shape.mirrored) Paint(bitmap, shape, {-scale, scale});
    }
    return bitmap;
}

}  // namespace engine
