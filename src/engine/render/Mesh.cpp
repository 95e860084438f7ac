/*
 * Holds a mesh's arrays in memory and keeps index runs, bounds and GPU buffers in step with them.
 * Changes to the arrays raise `version`, bounds are worked out when asked for, and `Buffers` runs
 * an update at each request. Set vertices before triangles, because indices are checked against
 * the vertex count of that moment. The sub-meshes' runs lie end to end in one index array, so
 * resizing one shifts those after it.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/render/LazyAsset.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/MeshBuffers.h"
#include "engine/types/Data.h"

namespace engine {
namespace {

/// Makes room for `count` at least, by doubling: a mesh that is emptied and built again each frame would otherwise
/// take new memory each time it grows by a little, since it grows from an empty array.
template <class T> void MakeRoom(std::vector<T>& array, std::size_t count) {
    // With a capacity of 100, asking for 101 reserves 200, and asking for 500 reserves 500.
    if (count > array.capacity()) array.reserve(std::max(count, 2 * array.capacity()));
}

void ReadMesh(const Data& data, Mesh& mesh) {
    data.ExpectOnly({"type", "base", "shape", "vertices", "triangles", "colors", "uvs"});
    // Order matters: explicit vertices clear what the shape built, and colours and uvs come last
    // because that clearing would empty them.
    if (const auto shape = data.Find("shape")) BuildShape(shape->As<Mesh::Shape>(), mesh);
    if (const auto vertices = data.Find("vertices")) {
        mesh.Clear();
        mesh.SetVertices(vertices->As<std::vector<Vector3>>());
        mesh.SetTriangles(data.Get("triangles", std::vector<int>()));
        mesh.RecalculateNormals();
    }
    if (const auto colors = data.Find("colors")) mesh.SetColors(colors->As<std::vector<Color>>());
    if (const auto uvs = data.Find("uvs")) mesh.SetUvs(uvs->As<std::vector<Vector2>>());
}

bool AllBelow(std::span<const int> indices, int count) {
    unsigned highest = 0;
    // A negative index becomes a huge unsigned number, -1 the largest of all, so one comparison
    // catches both ends of the range.
    for (const int index : indices) highest = std::max(highest, static_cast<unsigned>(index));
    // No indices are valid even for a mesh without vertices, where 0 < 0 would fail.
    return indices.empty() || highest < static_cast<unsigned>(count);
}

}  // namespace

// Both are defined here, where `gl::MeshBuffers` is a complete type, as the pointer that owns it
// needs.
Mesh::Mesh() = default;
Mesh::~Mesh() = default;

void Mesh::Describe(TypeBuilder<Mesh>& type) {
    type.ReadWith<&ReadMesh>();
    type.CopyWhole();
}

void Describe(TypeBuilder<Mesh::Shape>& type) {
    using enum Mesh::Shape;
    type.Values({{"Box", Box}, {"Sphere", Sphere}, {"Quad", Quad}, {"Plane", Plane}});
}

const Mesh& Mesh::Of(Shape shape) {
    using Lazy = LazyAsset<Mesh>;
    // The shape is the index, so the entries must stand in the order of `Mesh::Shape`.
    static const Lazy meshes[] = {Lazy("meshes/box"), Lazy("meshes/sphere"), Lazy("meshes/quad"), Lazy("meshes/plane")};
    return *At(meshes, shape);
}

void Mesh::Clear() {
    SetVertices({});
    SetNormals({});
    SetTangents({});
    SetUvs({});
    SetSkin({}, {});
    // These bypass `Assign`, but the setters above have already raised the version.
    arrays.colors.clear();
    arrays.indices.clear();
    // One empty sub-mesh stays, the fewest that `SetSubMeshCount` accepts.
    arrays.subMeshes.assign(1, {});
}

void Mesh::Reserve(int vertices, int indices, int subMeshes) {
    const auto room = static_cast<std::size_t>(std::max(vertices, 0));
    MakeRoom(arrays.vertices, room);
    MakeRoom(arrays.colors, room);
    MakeRoom(arrays.uvs, room);
    MakeRoom(arrays.indices, static_cast<std::size_t>(std::max(indices, 0)));
    MakeRoom(arrays.subMeshes, static_cast<std::size_t>(std::max(subMeshes, 1)));
}

void Mesh::CopyFrom(const Mesh& other) {
    arrays = other.arrays;
    cachedBounds = other.cachedBounds;
    ++version;
}

template <class T> void Mesh::Assign(std::vector<T>& array, std::span<const T> values) {
    // Unlike assign, this grows by doubling and lets `values` be the array itself.
    if (array.data() != values.data()) MakeRoom(array, values.size());
    array.resize(values.size());
    if (array.data() != values.data()) std::copy(values.begin(), values.end(), array.begin());
    ++version;
}

void Mesh::SetVertices(std::span<const Vector3> vertices) {
    Assign(arrays.vertices, vertices);
    // Drops bounds given through `SetBounds` as well as computed ones.
    cachedBounds.reset();
}

void Mesh::SetNormals(std::span<const Vector3> normals) { Assign(arrays.normals, normals); }
void Mesh::SetTangents(std::span<const Vector4> tangents) { Assign(arrays.tangents, tangents); }
void Mesh::SetColors(std::span<const Color> colors) { Assign(arrays.colors, colors); }
void Mesh::SetUvs(std::span<const Vector2> uvs) { Assign(arrays.uvs, uvs); }

void Mesh::SetColors(std::span<const Color32> colors) {
    MakeRoom(arrays.colors, colors.size());
    arrays.colors.resize(colors.size());
    std::transform(colors.begin(), colors.end(), arrays.colors.begin(), std::mem_fn(&Color32::ToColor));
    ++version;
}

void Mesh::SetSkin(std::span<const BoneWeights> weights, std::span<const Matrix4> bindPoses) {
    // All checks come before the first assignment, so a rejected skin leaves the old one in place.
    if (CountOf(bindPoses) > SkinnedMeshRenderer::MaxBones) throw ArgumentError("the skin has too many bones");
    for (const BoneWeights& vertex : weights) {
        // Called for its range check alone: each bone slot must name a bind pose, even a slot
        // without weight.
        for (const std::size_t bone : vertex.bones) At(bindPoses, bone);
    }
    Assign(arrays.weights, weights);
    Assign(arrays.bindPoses, bindPoses);
}

void Mesh::SetSubMeshCount(int count) {
    if (count < 1) throw ArgumentError("a mesh needs a sub-mesh");
    // New sub-meshes start empty at the end of the indices. When the count shrinks, the next line
    // cuts the indices after the last one left: runs of 6 and 3 reduced to one sub-mesh leave 6.
    arrays.subMeshes.resize(count, {CountOf(arrays.indices), 0});
    arrays.indices.resize(arrays.subMeshes.back().indexStart + arrays.subMeshes.back().indexCount);
    ++version;
}

std::span<const int> Mesh::Triangles(int subMesh) const {
    const SubMesh run = GetSubMesh(subMesh);
    return std::span(arrays.indices).subspan(run.indexStart, run.indexCount);
}

void Mesh::SetTriangles(std::span<const int> indices, int subMesh) {
    // Both checks come before any change, so rejected indices leave the mesh as it was.
    if (indices.size() % 3 != 0) throw ArgumentError("triangles take three indices each");
    if (!AllBelow(indices, VertexCount())) throw IndexError("a triangle names a vertex that the mesh does not have");
    if (subMesh >= SubMeshCount()) SetSubMeshCount(subMesh + 1);

    SubMesh& run = At(arrays.subMeshes, subMesh);
    // Take a run at 6 with 3 indices that is given 9. Growth is 6, so six zeros go in at 9, the
    // new indices fill 6 to 14, and later runs start 6 further on.
    const int growth = CountOf(indices) - run.indexCount;
    // Must come before `end` is taken, since a reallocation would invalidate the iterator.
    MakeRoom(arrays.indices, arrays.indices.size() + std::max(growth, 0));
    const auto end = arrays.indices.begin() + run.indexStart + run.indexCount;
    if (growth < 0) arrays.indices.erase(end + growth, end);
    else arrays.indices.insert(end, growth, 0);
    std::copy(indices.begin(), indices.end(), arrays.indices.begin() + run.indexStart);

    run.indexCount += growth;
    for (SubMesh& later : std::span(arrays.subMeshes).subspan(subMesh + 1)) later.indexStart += growth;
    ++version;
}

// `SetTriangles` checks only against the vertices of its time, and `SetVertices` may leave fewer
// afterwards.
bool Mesh::IndicesAreValid() const { return AllBelow(arrays.indices, VertexCount()); }

const Bounds& Mesh::GetBounds() const {
    if (!cachedBounds) {
        // `Bounds::Empty()` is just the start for growing round vertices; a mesh without any gets
        // the default bounds.
        Bounds bounds = arrays.vertices.empty() ? Bounds{} : Bounds::Empty();
        for (const Vector3 vertex : arrays.vertices) bounds.Encapsulate(vertex);
        cachedBounds = bounds;
    }
    return *cachedBounds;
}

// Holds until vertices are set, `RecalculateBounds` is called or another mesh is copied in.
void Mesh::SetBounds(const Bounds& bounds) { cachedBounds = bounds; }
// Does no work yet: the next `GetBounds` walks the vertices.
void Mesh::RecalculateBounds() { cachedBounds.reset(); }

gl::MeshBuffers& Mesh::Buffers() const {
    // Made at the first request, then updated at each one, so a caller need not announce changes
    // to the arrays.
    if (!buffers) buffers = std::make_unique<gl::MeshBuffers>();
    buffers->Update(*this);
    return *buffers;
}

}  // namespace engine
