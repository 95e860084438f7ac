#pragma once

#include <optional>

#include "engine/math/Matrix4.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::Forward;  ///< Unit length.

    constexpr Vector3 PointAt(float distance) const { return origin + direction * distance; }
};

/// The points p with Dot(normal, p) + offset = 0.
struct Plane {
    Vector3 normal = Vector3::Up;
    float offset = 0;

    /// Positive on the side the normal points to.
    constexpr float DistanceTo(Vector3 point) const { return Dot(normal, point) + offset; }
    /// How far along the ray the plane lies; none if it is behind or parallel.
    std::optional<float> Raycast(const Ray& ray) const;
};

/// An axis-aligned box. Its faces count as inside.
struct Bounds {
    Vector3 min, max;

    static constexpr Bounds Around(Vector3 center, Vector3 size) { return {center - size / 2, center + size / 2}; }
    /// Contains nothing, so that the first `Encapsulate` sets it.
    static constexpr Bounds Empty() { return {Vector3::One * Math::Highest, Vector3::One * Math::Lowest}; }

    constexpr bool IsEmpty() const { return min.x > max.x; }
    constexpr Vector3 Center() const { return (min + max) / 2; }
    constexpr Vector3 Size() const { return max - min; }
    constexpr Vector3 Extents() const { return Size() / 2; }
    constexpr Vector3 ClosestPoint(Vector3 point) const { return Min(Max(point, min), max); }
    constexpr bool Contains(Vector3 point) const { return ClosestPoint(point) == point; }
    constexpr bool Intersects(const Bounds& b) const {
        return min.x <= b.max.x && max.x >= b.min.x && min.y <= b.max.y && max.y >= b.min.y && min.z <= b.max.z &&
               max.z >= b.min.z;
    }

    constexpr void Encapsulate(Vector3 point) { *this = {Min(min, point), Max(max, point)}; }
    constexpr void Encapsulate(const Bounds& b) { *this = {Min(min, b.min), Max(max, b.max)}; }
    /// Moves every face outward by `margin`.
    constexpr Bounds Grown(float margin) const { return {min - Vector3::One * margin, max + Vector3::One * margin}; }
    /// The box around this one once `matrix` has moved it.
    Bounds Transformed(const Matrix4& matrix) const;

    bool operator==(const Bounds&) const = default;
};

/// A rectangle from its lowest corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static constexpr Rect Between(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }

    bool operator==(const Rect&) const = default;
};

}  // namespace engine
