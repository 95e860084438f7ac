#include "engine/render/gl/MeshBuffers.h"

namespace engine::gl {
namespace {

/// One array of a mesh as it goes into the vertex buffer.
struct Stream {
    Attribute binding;
    std::span<const std::byte> bytes;
    int stride;
};

template <class T> Stream StreamOf(Attribute binding, const std::vector<T>& array, int vertexCount, const T& absent) {
    if (CountOf(array) == vertexCount) return {binding, std::as_bytes(std::span(array)), sizeof(T)};
    return {binding, std::as_bytes(std::span(&absent, 1)), 0};
}

/// Where a stream may start, at or after `end`. The driver folds streams of one stride that start close together into
/// one buffer, and then the layout it compiles a vertex program for depends on the size of the mesh: every small mesh
/// would cost a program of its own. Streams far enough apart are never folded.
GLintptr StreamStart(GLintptr end) {
    constexpr GLintptr Apart = 2048;
    return end == 0 ? 0 : (end + Apart) / Apart * Apart;
}

}  // namespace

MeshBuffers::MeshBuffers() {
    glBindVertexArray(vertexArray.Id());
    SetAttribute(Position, Position, 3, GL_FLOAT);
    SetAttribute(Normal, Normal, 3, GL_FLOAT);
    SetAttribute(VertexColor, VertexColor, 4, GL_FLOAT);
    SetAttribute(Uv, Uv, 2, GL_FLOAT);
    SetAttribute(BoneIndices, BoneIndices, 4, GL_UNSIGNED_BYTE, offsetof(BoneWeights, bones));
    SetAttribute(BoneWeight, BoneIndices, 4, GL_FLOAT, offsetof(BoneWeights, weights));
    for (GLuint row = 0; row < 3; ++row) SetAttribute(Placement + row, Placement, 4, GL_FLOAT, row * sizeof(Vector4));
    glVertexBindingDivisor(Placement, 1);
}

void MeshBuffers::Update(const Mesh& mesh) {
    if (std::exchange(version, mesh.Version()) == mesh.Version()) return;
    isDrawable = !mesh.Triangles().empty() && mesh.IndicesAreValid();
    if (!isDrawable) return;
    glBindVertexArray(vertexArray.Id());
    UploadVertices(mesh);
    indices.Fill(GL_ELEMENT_ARRAY_BUFFER, mesh.Triangles());
}

void MeshBuffers::UploadVertices(const Mesh& mesh) const {
    static constexpr BoneWeights FirstBone;
    const int count = mesh.VertexCount();
    const Stream streams[] = {
        StreamOf(Position, mesh.Vertices(), count, Vector3::Zero), StreamOf(Normal, mesh.Normals(), count, Vector3::Up),
        StreamOf(VertexColor, mesh.Colors(), count, Color::White), StreamOf(Uv, mesh.Uvs(), count, Vector2::Zero),
        StreamOf(BoneIndices, mesh.Weights(), count, FirstBone),
    };
    GLsizeiptr size = 0;
    for (const Stream& stream : streams) size = StreamStart(size) + std::ssize(stream.bytes);
    glBindBuffer(GL_ARRAY_BUFFER, vertices.Id());
    glBufferData(GL_ARRAY_BUFFER, size, nullptr, GL_DYNAMIC_DRAW);

    GLintptr offset = 0;
    for (const Stream& stream : streams) {
        offset = StreamStart(offset);
        glBufferSubData(GL_ARRAY_BUFFER, offset, std::ssize(stream.bytes), stream.bytes.data());
        glBindVertexBuffer(stream.binding, vertices.Id(), offset, stream.stride);
        offset += std::ssize(stream.bytes);
    }
}

void MeshBuffers::Draw(Mesh::SubMesh subMesh, const StreamBuffer& placements, int first, int count) const {
    if (!isDrawable) return;
    glBindVertexArray(vertexArray.Id());
    glBindVertexBuffer(Placement, placements.Id(), first * sizeof(PlacementRows), sizeof(PlacementRows));
    const auto* start = reinterpret_cast<const void*>(subMesh.indexStart * sizeof(int));
    glDrawElementsInstanced(GL_TRIANGLES, subMesh.indexCount, GL_UNSIGNED_INT, start, count);
    ++statistics.drawCalls;
    statistics.triangles += subMesh.indexCount / 3 * count;
}

void MeshBuffers::DrawIndirect(GLuint arguments, const StreamBuffer& placements, int placement) const {
    if (!isDrawable) return;
    glBindVertexArray(vertexArray.Id());
    glBindVertexBuffer(Placement, placements.Id(), placement * sizeof(PlacementRows), 0);
    glBindBuffer(GL_DRAW_INDIRECT_BUFFER, arguments);
    glDrawElementsIndirect(GL_TRIANGLES, GL_UNSIGNED_INT, nullptr);
    ++statistics.drawCalls;
}

}  // namespace engine::gl
