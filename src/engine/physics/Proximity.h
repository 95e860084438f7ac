#pragma once

#include "engine/math/Geometry.h"

/// Exact nearest points between the simplest shapes.
namespace engine::physics {

struct Segment {
    Vector3 a, b;

    constexpr Segment operator+(Vector3 offset) const { return {a + offset, b + offset}; }
    constexpr Vector3 Middle() const { return (a + b) / 2; }
    constexpr Bounds GetBounds() const { return {Min(a, b), Max(a, b)}; }
};

struct Triangle {
    Vector3 a, b, c;

    /// Zero if it has no area.
    Vector3 Normal() const;
    constexpr Bounds GetBounds() const { return {Min(a, Min(b, c)), Max(a, Max(b, c))}; }
};

/// A point on each of two shapes, in the order they were given.
struct NearestPoints {
    Vector3 first, second;

    constexpr float DistanceSquared() const { return LengthSquared(first - second); }
};

Vector3 ClosestPointOnTriangle(Vector3 point, const Triangle& triangle);
NearestPoints Nearest(const Segment& first, const Segment& second);
NearestPoints Nearest(const Segment& segment, const Triangle& triangle);

/// The stretch of a ray that lies within a box.
struct Crossing {
    float enter = 0, leave = 0;
    int axis = -1;  ///< Of the face it enters by; -1 if it starts inside.
};

/// `inverseDirection` holds the reciprocals of the direction's components, so it may hold infinities.
inline std::optional<Crossing> CrossBox(const Bounds& box, Vector3 origin, Vector3 inverseDirection, float length) {
    Crossing crossing{0, length};
    for (int axis = 0; axis < 3; ++axis) {
        float near = (box.min[axis] - origin[axis]) * inverseDirection[axis];
        float far = (box.max[axis] - origin[axis]) * inverseDirection[axis];
        if (inverseDirection[axis] < 0) std::swap(near, far);
        // A ray that runs along a face gives NaN, which fails both tests and so counts as inside.
        if (near > crossing.enter) crossing.enter = near, crossing.axis = axis;
        if (far < crossing.leave) crossing.leave = far;
    }
    if (crossing.enter > crossing.leave) return std::nullopt;
    return crossing;
}

inline Vector3 Reciprocals(Vector3 v) { return {1 / v.x, 1 / v.y, 1 / v.z}; }

}  // namespace engine::physics
