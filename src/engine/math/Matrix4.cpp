/*
 * Builds, multiplies and inverts 4x4 matrices, handing projections, inverses and transposes to
 * glm. ToGlm and FromGlm copy the bits unchanged, which works because both types store sixteen
 * floats column by column.
 */
#include "engine/math/Matrix4.h"

#include <bit>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/matrix.hpp>

namespace engine {
namespace {

glm::mat4 ToGlm(const Matrix4& m) { return std::bit_cast<glm::mat4>(m); }
Matrix4 FromGlm(const glm::mat4& m) { return std::bit_cast<Matrix4>(m); }

}  // namespace

Matrix4 Matrix4::Compose(Vector3 position, Quaternion rotation, Vector3 scale) {
    const auto [x, y, z, w] = rotation;
    // These are the x, y and z axes turned by the rotation, which must have unit length or the
    // matrix is no longer a pure turn and scale.
    const Vector3 right{1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y)};
    const Vector3 up{2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x)};
    const Vector3 forward{2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y)};
    return {{WithW(right * scale.x, 0), WithW(up * scale.y, 0), WithW(forward * scale.z, 0), WithW(position, 1)}};
}

Matrix4 Matrix4::Perspective(float verticalDegrees, float aspect, float near, float far) {
    return FromGlm(glm::perspectiveLH_NO(verticalDegrees * Math::DegToRad, aspect, near, far));
}

Matrix4 Matrix4::Orthographic(float left, float right, float bottom, float top, float near, float far) {
    return FromGlm(glm::orthoLH_NO(left, right, bottom, top, near, far));
}

Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
    return {{a * b.columns[0], a * b.columns[1], a * b.columns[2], a * b.columns[3]}};
}

Matrix4 Inverse(const Matrix4& m) {
    const glm::mat4 matrix = ToGlm(m);
    // A determinant that is zero, subnormal, infinite or NaN fails this test, so glm does not
    // divide by it.
    return FromGlm(std::isnormal(glm::determinant(matrix)) ? glm::inverse(matrix) : glm::mat4(0));
}

Matrix4 Transposed(const Matrix4& m) { return FromGlm(glm::transpose(ToGlm(m))); }

}  // namespace engine
