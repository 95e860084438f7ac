#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4.h"

/// Between the game's conventions and those of glTF, which is right-handed, counts v downward and holds linear
/// colours. Mirroring x keeps a model upright and facing +z, and is its own inverse.
namespace engine::GltfSpace {

inline constexpr Matrix4 Mirror{{{-1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

constexpr Vector3 Mirrored(Vector3 v) { return {-v.x, v.y, v.z}; }
constexpr Quaternion Mirrored(Quaternion q) { return {q.x, -q.y, -q.z, q.w}; }
inline Matrix4 Mirrored(const Matrix4& m) { return Mirror * m * Mirror; }
constexpr Vector2 FlippedUv(Vector2 uv) { return {uv.x, 1 - uv.y}; }

inline Color ToFile(Color c) {
    return {Math::GammaToLinear(c.r), Math::GammaToLinear(c.g), Math::GammaToLinear(c.b), c.a};
}
inline Color FromFile(Color c) {
    return {Math::LinearToGamma(c.r), Math::LinearToGamma(c.g), Math::LinearToGamma(c.b), c.a};
}

}  // namespace engine::GltfSpace
