#pragma once

#include <initializer_list>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4.h"

namespace engine {
class Mesh;
}

/// Builds, frame by frame, a mesh of rings that face the camera and of whatever else the caller adds. Points are
/// given in world space. The caller keeps the triangles, one list for each sub-mesh.
class RingMesher {
public:
    /// Starts again. `worldToLocal` leads into the space of the object that will show the mesh.
    void Init(const engine::Matrix4& worldToLocal);

    /// Makes room for so many vertices, indices and sub-meshes, here and in `mesh`, so that a mesh within them takes
    /// no memory.
    void Reserve(engine::Mesh& mesh, int vertices, int indices, int subMeshes);

    int VertexCount() const { return static_cast<int>(verts.size()); }
    void AddVert(engine::Vector3 point, engine::Vector2 uv, engine::Color color);
    /// Scales the opacity of so many vertices from `first` on.
    void Fade(int first, int count, float share);
    /// A quad with texture coordinates from 0 to 1, on which a shader draws the ring.
    void AddRing(engine::Vector3 pos, engine::Vector3 cam, engine::Vector3 camUp, float halfSize, engine::Color color,
                 std::vector<int>& triangles);

    /// Replaces the mesh's contents, with bounds so large that it is never culled.
    void UpdateMesh(engine::Mesh& mesh, std::initializer_list<std::span<const int>> subMeshes) const;

private:
    engine::Matrix4 matrix;
    std::vector<engine::Vector3> verts;
    std::vector<engine::Vector2> uvs;
    std::vector<engine::Color> col;
};
