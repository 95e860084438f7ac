/*
 * Copies a mesh's arrays and a transform's values into plain records that deformations can work on
 * without touching the engine objects.
 */
#include "game/deformers/MeshData.h"

#include "engine/render/Mesh.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace MeshShaping {

TransformData::TransformData(const Transform& transform)
    : position(transform.Position()),
      localPosition(transform.LocalPosition()),
      rotation(transform.Rotation()),
      localRotation(transform.LocalRotation()),
      localScale(transform.LocalScale()),
      lossyScale(transform.WorldScale()),
      right(transform.Right()),
      up(transform.Up()),
      forward(transform.Forward()) {}

Mesh& MeshUtil::Copy(const Mesh& mesh, const Object& owner) { return static_cast<Mesh&>(Assets::Clone(mesh, &owner)); }

MeshData MeshDataUtil::GetMeshData(const Mesh& mesh) {
    struct Arrays {
        std::vector<Vector3> vertices, baseVertices, normals;
        std::vector<Vector4> tangents;
        std::vector<Color> colors;
    };
    // The vertices are copied twice, as working and as base array. The spans point into these
    // vectors, so `storage` must travel with them and the vectors must not be resized.
    const auto own = std::make_shared<Arrays>(
        Arrays{mesh.Vertices(), mesh.Vertices(), mesh.Normals(), mesh.Tangents(), mesh.Colors()});
    return {own->vertices, own->baseVertices, own->normals, own->tangents, own->colors, own};
}

Bounds MeshDataUtil::GetBounds(const MeshData& data) {
    // Starts as a point at the origin: vertices between 2 and 3 on an axis give a box from 0 to 3.
    Bounds bounds{};
    for (const Vector3 vertex : data.vertices) bounds.Encapsulate(vertex);
    return bounds;
}

// Writes through the shared span, so other copies of the record see the reset too.
MeshData MeshDataUtil::ResetVertexData(MeshData data) {
    std::ranges::copy(data.baseVertices, data.vertices.begin());
    return data;
}

}  // namespace MeshShaping
