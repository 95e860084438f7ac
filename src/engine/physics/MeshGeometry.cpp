/*
 * Turns a mesh's vertices and indices into triangle data that colliders share, and derives a
 * convex hull and a Bullet search tree from it. Of finds the copy for a mesh by instance id, and
 * rebuilds it when the version differs. Tree and Hull are built on the first call and kept, so the
 * vertices and indices must not change after construction.
 */
#include "engine/physics/MeshGeometry.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <LinearMath/btConvexHullComputer.h>

#include "engine/physics/Bullet.h"
#include "engine/render/Mesh.h"

namespace engine::physics {
namespace {

std::unique_ptr<MeshGeometry> HullOf(const std::vector<Vector3>& points) {
    btConvexHullComputer hull;
    hull.compute(&points.front().x, sizeof(Vector3), CountOf(points), 0, 0);

    // Bullet rounds the corners to a grid, so take them from the input.
    std::vector<Vector3> corners;
    for (int i = 0; i < hull.vertices.size(); ++i) corners.push_back(points[hull.original_vertex_index[i]]);

    std::vector<int> indices;
    for (int face = 0; face < hull.faces.size(); ++face) {
        const auto* edge = &hull.edges[hull.faces[face]];
        const int first = edge->getSourceVertex();
        // Fans the face out from its first corner: corners 0 to 4 give (0, 1, 2), (0, 2, 3) and
        // (0, 3, 4), and the edge back to 0 ends the loop.
        for (edge = edge->getNextEdgeOfFace(); edge->getTargetVertex() != first; edge = edge->getNextEdgeOfFace()) {
            indices.insert(indices.end(), {first, edge->getSourceVertex(), edge->getTargetVertex()});
        }
    }
    return std::make_unique<MeshGeometry>(std::move(corners), std::move(indices));
}

}  // namespace

MeshGeometry::MeshGeometry(std::vector<Vector3> vertices, std::vector<int> indices)
    : vertices(std::move(vertices)), indices(std::move(indices)) {
    // The parameters of the same name have been moved from by now, hence the this.
    for (const Vector3 vertex : this->vertices) bounds.Encapsulate(vertex);
}

MeshGeometry::~MeshGeometry() = default;

std::shared_ptr<const MeshGeometry> MeshGeometry::Of(const Mesh& mesh) {
    struct Entry {
        Ref<const Mesh> mesh;
        std::uint32_t version = 0;
        std::shared_ptr<const MeshGeometry> geometry;
    };
    static std::unordered_map<int, Entry> cache;

    // Entries whose mesh is gone are cleared out when an unlisted id comes in, so the usual lookup
    // does not walk the map.
    if (!cache.contains(mesh.InstanceId())) std::erase_if(cache, [](const auto& item) { return !item.second.mesh; });
    Entry& entry = cache[mesh.InstanceId()];
    if (entry.version != mesh.Version()) {
        const std::vector<int>& indices = mesh.Triangles();
        // The size is tested first because max needs a range that is not empty. An index of 4 with
        // 4 vertices makes the mesh unusable, and the entry then holds null.
        const bool usable = indices.size() >= 3 && std::ranges::max(indices) < mesh.VertexCount();
        entry = {mesh, mesh.Version(), usable ? std::make_shared<MeshGeometry>(mesh.Vertices(), indices) : nullptr};
    }
    return entry.geometry;
}

const MeshGeometry& MeshGeometry::Cube() {
    static const auto cube = [] {
        std::vector<Vector3> corners;
        // The bits of i pick the corner: 5, which is 101, gives (0.5, -0.5, 0.5).
        for (int i = 0; i < 8; ++i) corners.push_back({(i & 1) - 0.5f, (i >> 1 & 1) - 0.5f, (i >> 2) - 0.5f});
        return HullOf(corners);
    }();
    return *cube;
}

Triangle MeshGeometry::TriangleAt(int index) const {
    const int* corners = &indices[index * 3];
    return {vertices[corners[0]], vertices[corners[1]], vertices[corners[2]]};
}

btBvhTriangleMeshShape& MeshGeometry::Tree() const {
    if (!tree) {
        // Bullet only reads the arrays.
        treeSource = std::make_unique<btTriangleIndexVertexArray>(
            TriangleCount(), const_cast<int*>(indices.data()), 3 * sizeof(int), CountOf(vertices),
            const_cast<float*>(&vertices.front().x), sizeof(Vector3));
        // Has to be set before the shape is made, which would otherwise go through the triangles
        // to find the bounds.
        treeSource->setPremadeAabb(ToBullet(bounds.min), ToBullet(bounds.max));
        tree = std::make_unique<btBvhTriangleMeshShape>(treeSource.get(), true);
    }
    return *tree;
}

const MeshGeometry& MeshGeometry::Hull() const {
    if (!hull) hull = HullOf(vertices);
    return *hull;
}

}  // namespace engine::physics
