/*
 * Intersects a ray with a plane, and finds the box around a transformed box from its centre and
 * half-size instead of its eight corners.
 */
#include "engine/math/Geometry.h"

namespace engine {

std::optional<float> Plane::Raycast(const Ray& ray) const {
    const float approach = Dot(ray.direction, normal);
    if (std::abs(approach) < 1e-7f) return std::nullopt;
    const float distance = -DistanceTo(ray.origin) / approach;
    return distance >= 0 ? std::optional(distance) : std::nullopt;
}

Bounds Bounds::Transformed(const Matrix4& matrix) const {
    // The size of an empty box overflows to infinity, which zero matrix entries would turn into
    // NaN.
    if (IsEmpty()) return *this;
    const Vector3 center = matrix.TransformPoint(Center());
    const Vector3 half = Extents();
    const Vector3 reach = Abs(XYZ(matrix.columns[0])) * half.x + Abs(XYZ(matrix.columns[1])) * half.y +
                          Abs(XYZ(matrix.columns[2])) * half.z;
    return {center - reach, center + reach};
}

}  // namespace engine
