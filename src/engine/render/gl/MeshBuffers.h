#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/gl/Gl.h"

namespace engine::gl {

/// A matrix that places an instance or a bone, as shaders take it: its top three rows.
struct PlacementRows {
    Vector4 rows[3];

    static PlacementRows Of(const Matrix4& matrix) {
        const auto& [x, y, z, w] = matrix.columns;
        return {{{x.x, y.x, z.x, w.x}, {x.y, y.y, z.y, w.y}, {x.z, y.z, z.z, w.z}}};
    }
};

/// Whether the matrix turns triangles inside out.
inline bool IsMirrored(const Matrix4& matrix) {
    return Dot(Cross(XYZ(matrix.columns[0]), XYZ(matrix.columns[1])), XYZ(matrix.columns[2])) < 0;
}

/// A mesh on the GPU. Every mesh has every attribute, if only as one constant, so that the driver needs no more
/// than one form of each shader.
class MeshBuffers {
public:
    MeshBuffers();

    void Update(const Mesh& mesh);

    /// Draws it with the current program, once for each of `count` placements from the `first` in that buffer.
    void Draw(Mesh::SubMesh subMesh, const StreamBuffer& placements, int first, int count) const;
    /// Every instance gets the same placement.
    void DrawIndirect(GLuint arguments, const StreamBuffer& placements, int placement) const;

private:
    void UploadVertices(const Mesh& mesh) const;

    GpuName vertexArray{GpuName::Kind::VertexArray}, vertices{GpuName::Kind::Buffer};
    StreamBuffer indices;
    std::uint32_t version = 0;
    bool isDrawable = false;
};

}  // namespace engine::gl
