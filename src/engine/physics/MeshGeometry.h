#pragma once

#include <memory>
#include <vector>

#include "engine/physics/Proximity.h"

class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;

namespace engine {
class Mesh;
}

namespace engine::physics {

/// A copy of a mesh's triangles, with the search tree and the hull that are made from them at first need.
class MeshGeometry {
public:
    MeshGeometry(std::vector<Vector3> vertices, std::vector<int> indices);
    ~MeshGeometry();

    /// Shared by every collider of that mesh, in every scene, until the mesh changes. Null for an empty mesh.
    static std::shared_ptr<const MeshGeometry> Of(const Mesh& mesh);
    /// One unit across, around the origin.
    static const MeshGeometry& Cube();

    const std::vector<Vector3>& Vertices() const { return vertices; }
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
    Triangle TriangleAt(int index) const;
    const Bounds& GetBounds() const { return bounds; }

    btBvhTriangleMeshShape& Tree() const;
    const MeshGeometry& Hull() const;

private:
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    Bounds bounds = Bounds::Empty();

    mutable std::unique_ptr<btTriangleIndexVertexArray> treeSource;
    mutable std::unique_ptr<btBvhTriangleMeshShape> tree;
    mutable std::unique_ptr<MeshGeometry> hull;
};

}  // namespace engine::physics
