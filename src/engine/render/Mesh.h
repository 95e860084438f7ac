#pragma once

#include "engine/assets/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

namespace engine {

namespace gl {
class MeshBuffers;
}

/// The bones that move one vertex, as indices into the bind poses. The weights sum to one.
struct BoneWeights {
    std::array<std::uint8_t, 4> bones{};
    std::array<float, 4> weights{1, 0, 0, 0};
};

/// Triangles in one or more sub-meshes. A triangle's front is the side from which it looks clockwise, which is
/// where Cross(b - a, c - a) points.
///
/// The arrays live in memory and go to the GPU when they are first drawn after a change. Setters reuse their
/// storage, so rebuilding a mesh each frame allocates nothing. An array whose length is not the vertex count is
/// not used in drawing; missing colours are white.
///
/// In data: { "shape": "Box" } (see `Shape`), or { "vertices": [...], "triangles": [...] } with optional "colors"
/// and "uvs".
class Mesh : public Asset {
public:
    /// A run of `Triangles()`.
    struct SubMesh {
        int indexStart = 0, indexCount = 0;
    };

    /// One unit across, around the origin. The quad faces -z and the plane up.
    enum class Shape { Box, Sphere, Quad, Plane };

    Mesh();
    ~Mesh() override;
    /// For `Assets::Clone`.
    Mesh& operator=(const Mesh& other) { return CopyFrom(other), *this; }

    static void Describe(TypeBuilder<Mesh>& type);
    /// Shared; in data it is "meshes/box" and so on.
    static const Mesh& Of(Shape shape);

    /// Empties every array and leaves one empty sub-mesh.
    void Clear();
    /// Makes room for so many coloured, textured vertices, indices and sub-meshes, for a mesh that is built again in
    /// each frame: one that stays within them takes no more memory.
    void Reserve(int vertices, int indices, int subMeshes = 1);
    void CopyFrom(const Mesh& other);

    int VertexCount() const { return CountOf(arrays.vertices); }
    const std::vector<Vector3>& Vertices() const { return arrays.vertices; }
    const std::vector<Vector3>& Normals() const { return arrays.normals; }
    const std::vector<Vector4>& Tangents() const { return arrays.tangents; }
    const std::vector<Color>& Colors() const { return arrays.colors; }
    const std::vector<Vector2>& Uvs() const { return arrays.uvs; }
    const std::vector<BoneWeights>& Weights() const { return arrays.weights; }
    /// For each bone, from the mesh's space to the bone's in the rest pose.
    const std::vector<Matrix4>& BindPoses() const { return arrays.bindPoses; }

    /// The bounds follow the vertices, until `SetBounds` says otherwise.
    void SetVertices(std::span<const Vector3> vertices);
    void SetNormals(std::span<const Vector3> normals);
    void SetTangents(std::span<const Vector4> tangents);
    void SetColors(std::span<const Color> colors);
    void SetColors(std::span<const Color32> colors);
    void SetUvs(std::span<const Vector2> uvs);
    void SetSkin(std::span<const BoneWeights> weights, std::span<const Matrix4> bindPoses);

    int SubMeshCount() const { return CountOf(arrays.subMeshes); }
    void SetSubMeshCount(int count);
    SubMesh GetSubMesh(int subMesh) const { return At(arrays.subMeshes, subMesh); }
    /// The indices of all sub-meshes together, or of one.
    const std::vector<int>& Triangles() const { return arrays.indices; }
    std::span<const int> Triangles(int subMesh) const;
    /// Set the vertices first: an index beyond them throws. Adds sub-meshes up to this one if need be.
    void SetTriangles(std::span<const int> indices, int subMesh = 0);

    const Bounds& GetBounds() const;
    /// Holds until the vertices are set again.
    void SetBounds(const Bounds& bounds);
    void RecalculateBounds();

    /// Each vertex gets the mean of the triangles that use it, so split vertices keep their hard edges.
    void RecalculateNormals();
    /// Also blends across vertices in the same place, where their triangles meet at no more than this angle.
    void RecalculateSmoothNormals(float degrees);
    /// From the normals and, where there are any, the texture coordinates.
    void RecalculateTangents();

    /// False if the vertices have been cut to fewer than the triangles use.
    bool IndicesAreValid() const;
    /// Rises with every change.
    std::uint32_t Version() const { return version; }
    /// For the renderer: the arrays on the GPU, brought up to date.
    gl::MeshBuffers& Buffers() const;

private:
    struct Arrays {
        std::vector<Vector3> vertices, normals;
        std::vector<Vector4> tangents;
        std::vector<Color> colors;
        std::vector<Vector2> uvs;
        std::vector<BoneWeights> weights;
        std::vector<Matrix4> bindPoses;
        std::vector<int> indices;
        std::vector<SubMesh> subMeshes{1};
    };

    template <class T> void Assign(std::vector<T>& array, std::span<const T> values);

    Arrays arrays;
    std::uint32_t version = 1;
    mutable std::optional<Bounds> cachedBounds;
    mutable std::unique_ptr<gl::MeshBuffers> buffers;
};

void Describe(TypeBuilder<Mesh::Shape>& type);

}  // namespace engine
