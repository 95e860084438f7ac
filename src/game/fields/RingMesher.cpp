/*
 * Gathers vertices in parallel lists and copies them into a mesh in one go. A build runs `Init`,
 * then `AddVert`, `AddRing` and `Fade` as needed, then `UpdateMesh`. Only `AddVert` grows the
 * lists, so one index means the same vertex in all three.
 */
#include "game/fields/RingMesher.h"

#include <algorithm>

#include "engine/render/Mesh.h"

using namespace engine;

void RingMesher::Init(const Matrix4& worldToLocal) {
    matrix = worldToLocal;
    verts.clear();
    uvs.clear();
    col.clear();
}

void RingMesher::Reserve(Mesh& mesh, int vertices, int indices, int subMeshes) {
    const auto room = static_cast<std::size_t>(std::max(vertices, 0));
    verts.reserve(room);
    uvs.reserve(room);
    col.reserve(room);
    mesh.Reserve(vertices, indices, subMeshes);
}

void RingMesher::AddVert(Vector3 point, Vector2 uv, Color color) {
    verts.push_back(matrix.TransformPoint(point));
    uvs.push_back(uv);
    col.push_back(color);
}

void RingMesher::Fade(int first, int count, float share) {
    // Both ends are clamped to the list: with 10 vertices, a `first` of 8 and a `count` of 5 fade
    // only vertices 8 and 9.
    const int end = std::clamp(first + count, 0, VertexCount());
    for (int i = std::clamp(first, 0, end); i < end; ++i) col[static_cast<std::size_t>(i)].a *= share;
}

void RingMesher::AddRing(Vector3 pos, Vector3 cam, Vector3 camUp, float halfSize, Color color,
                         std::vector<int>& triangles) {
    const Vector3 side = Normalized(Cross(Normalized(pos - cam), camUp)) * halfSize, up = camUp * halfSize;
    const int first = VertexCount();
    AddVert(pos - side - up, {0, 0}, color);
    AddVert(pos - side + up, {0, 1}, color);
    AddVert(pos + side + up, {1, 1}, color);
    AddVert(pos + side - up, {1, 0}, color);
    // The two triangles share the diagonal from `first` to `first + 2`. Counting from `first` lets
    // many rings share one list.
    triangles.insert(triangles.end(), {first + 2, first + 1, first, first, first + 3, first + 2});
}

void RingMesher::UpdateMesh(Mesh& mesh, std::initializer_list<std::span<const int>> subMeshes) const {
    mesh.Clear();
    mesh.SetVertices(verts);
    int subMesh = 0;
    for (const std::span<const int> triangles : subMeshes) mesh.SetTriangles(triangles, subMesh++);
    mesh.SetUvs(uvs);
    mesh.SetColors(col);
    mesh.SetBounds(Bounds::Around({}, Vector3::One * 10000));
}
