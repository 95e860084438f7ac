#pragma once

#include <memory>
#include <span>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

namespace engine {
class Mesh;
class Object;
class Transform;
}  // namespace engine

namespace MeshShaping {

/// A mesh's arrays, apart from the mesh. Copies of the record share them.
struct MeshData {
    std::span<engine::Vector3> vertices;  ///< What deformers change; the rest is of the undeformed mesh.
    std::span<const engine::Vector3> baseVertices, normals;
    std::span<const engine::Vector4> tangents;
    std::span<const engine::Color> colors;
    std::shared_ptr<const void> storage;

    int Size() const { return static_cast<int>(vertices.size()); }
};

/// A transform at one moment, which a worker may read.
struct TransformData {
    engine::Vector3 position, localPosition;
    engine::Quaternion rotation, localRotation;
    engine::Vector3 localScale = engine::Vector3::One, lossyScale = engine::Vector3::One;
    engine::Vector3 right = engine::Vector3::Right, up = engine::Vector3::Up, forward = engine::Vector3::Forward;

    TransformData() = default;
    explicit TransformData(const engine::Transform& transform);
};

namespace MeshUtil {

/// The copy lives as long as `owner`.
engine::Mesh& Copy(const engine::Mesh& mesh, const engine::Object& owner);

}  // namespace MeshUtil

namespace MeshDataUtil {

MeshData GetMeshData(const engine::Mesh& mesh);
/// The box around the working vertices and the origin.
engine::Bounds GetBounds(const MeshData& data);
MeshData ResetVertexData(MeshData data);

}  // namespace MeshDataUtil
}  // namespace MeshShaping
