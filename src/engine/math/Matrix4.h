#pragma once

#include "engine/math/Quaternion.h"

namespace engine {

/// Column-major, as shaders expect it; the identity by default. `a * b` applies `b` first.
struct Matrix4 {
    Vector4 columns[4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    /// Scales, then rotates, then moves.
    static Matrix4 Compose(Vector3 position, Quaternion rotation = {}, Vector3 scale = Vector3::One);
    /// Projections look along +z and map depth to -1..1.
    static Matrix4 Perspective(float verticalDegrees, float aspect, float near, float far);
    static Matrix4 Orthographic(float left, float right, float bottom, float top, float near, float far);

    constexpr Vector3 Position() const { return XYZ(columns[3]); }
    constexpr Vector3 TransformVector(Vector3 v) const {
        return XYZ(columns[0] * v.x + columns[1] * v.y + columns[2] * v.z);
    }
    constexpr Vector3 TransformPoint(Vector3 point) const { return TransformVector(point) + Position(); }

    friend constexpr Vector4 operator*(const Matrix4& m, Vector4 v) {
        return m.columns[0] * v.x + m.columns[1] * v.y + m.columns[2] * v.z + m.columns[3] * v.w;
    }
    bool operator==(const Matrix4&) const = default;
};

Matrix4 operator*(const Matrix4& a, const Matrix4& b);
/// A matrix that has no inverse gives all zeros.
Matrix4 Inverse(const Matrix4& m);
Matrix4 Transposed(const Matrix4& m);

}  // namespace engine
