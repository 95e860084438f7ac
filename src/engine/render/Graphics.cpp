/*
 * Offers two routes to the screen. Queued draws collect in `queue` until `ClearQueue` makes them
 * the last frame's list, while immediate draws go straight to the driver, provided that an
 * immediate scope is open and the material can be used. The immediate route fills stream buffers
 * that are kept for the run.
 */
#include "engine/render/Graphics.h"

#include "engine/render/Compute.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/gl/Immediate.h"
#include "engine/render/gl/MeshBuffers.h"
#include "engine/render/gl/Program.h"

namespace engine::Graphics {
namespace {

// Twenty bytes, the size of one indexed indirect draw command.
constexpr int IndirectArgumentBytes = 5 * sizeof(std::uint32_t);

/// Room for the draws of a frame, made at start, so that a frame that queues more than any before it takes no memory.
constexpr std::size_t QueueRoom = 1024;

std::vector<QueuedDraw> WithRoom() {
    std::vector<QueuedDraw> draws;
    draws.reserve(QueueRoom);
    return draws;
}

std::vector<QueuedDraw> queue = WithRoom(), lastQueue = WithRoom();

/// A buffer that holds just this placement.
const gl::StreamBuffer& Placed(const Matrix4& meshToWorld) {
    static const gl::StreamBuffer placement;
    placement.Fill(GL_ARRAY_BUFFER, std::array{gl::PlacementRows::Of(meshToWorld)});
    return placement;
}

class LineBuffers {
public:
    LineBuffers() {
        glBindVertexArray(vertexArray.Id());
        gl::SetAttribute(gl::Position, 0, 3, GL_FLOAT, offsetof(LinePoint, position));
        gl::SetAttribute(gl::VertexColor, 0, 4, GL_UNSIGNED_BYTE, offsetof(LinePoint, color));
        const gl::PlacementRows identity = gl::PlacementRows::Of({});
        // No array feeds these attributes, so each vertex gets the identity, as the points are
        // already in the world. The values belong to the context and not to the vertex array, so
        // setting the same attributes elsewhere would affect the lines.
        for (GLuint row = 0; row < 3; ++row) glVertexAttrib4fv(gl::Placement + row, &identity.rows[row].x);
    }

    void Draw(std::span<const LinePoint> points) const {
        glBindVertexArray(vertexArray.Id());
        vertices.Fill(GL_ARRAY_BUFFER, points);
        glBindVertexBuffer(0, vertices.Id(), 0, sizeof(LinePoint));
        glDrawArrays(GL_LINES, 0, CountOf(points));
        ++gl::statistics.drawCalls;
    }

private:
    GpuName vertexArray{GpuName::Kind::VertexArray};
    gl::StreamBuffer vertices;
};

}  // namespace

void DrawMesh(const Mesh& mesh, const Matrix4& meshToWorld, const Material& material, const DrawOptions& options) {
    mesh.GetSubMesh(options.subMesh);  // A bad index is the caller's fault, so let it throw here.
    // The world bounds are fixed here, so a mesh that changes later in the frame keeps the bounds
    // it was queued with.
    queue.push_back({mesh, material, nullptr, meshToWorld, mesh.GetBounds().Transformed(meshToWorld), options});
}

void DrawMeshInstanced(const Mesh& mesh, std::span<const Matrix4> instances, const Material& material,
                       const DrawOptions& options) {
    for (const Matrix4& instance : instances) DrawMesh(mesh, instance, material, options);
}

void DrawMeshInstancedIndirect(const Mesh& mesh, const Material& material, const Bounds& worldBounds,
                               const ComputeBuffer& arguments, const DrawOptions& options) {
    // Only the total size counts: five records of 4 bytes pass, and so does one of 20.
    if (arguments.Count() * arguments.Stride() < IndirectArgumentBytes) {
        throw ArgumentError("an indirect draw needs five arguments");
    }
    // The shader places the instances, so their extent cannot be worked out here and the caller's
    // bounds are taken.
    queue.push_back({mesh, material, arguments, {}, worldBounds, options, true});
}

std::span<const QueuedDraw> Queued() { return queue; }
std::span<const QueuedDraw> QueuedLastFrame() { return lastQueue; }

void ClearQueue() {
    // After the swap `queue` holds the older frame's draws, which are the ones cleared. Both
    // vectors keep their memory.
    queue.swap(lastQueue);
    queue.clear();
}

bool CanDrawNow() { return gl::ImmediateScope::IsOpen(); }

void DrawMeshNow(const Mesh& mesh, const Matrix4& meshToWorld, const Material& material) {
    // A mirroring matrix reverses the winding of triangles, on which face culling depends, so
    // `UseMaterial` is told of it.
    if (!CanDrawNow() || !gl::UseMaterial(material, Shader::Plain, gl::IsMirrored(meshToWorld))) return;
    mesh.Buffers().Draw({0, CountOf(mesh.Triangles())}, Placed(meshToWorld), 0, 1);
}

void DrawLinesNow(std::span<const LinePoint> points, const Material& material) {
    if (!CanDrawNow() || points.size() < 2 || !gl::UseMaterial(material)) return;
    // Made at the first draw and not at program start, because its constructor calls the driver
    // and needs a context.
    static const LineBuffers lines;
    lines.Draw(points);
}

}  // namespace engine::Graphics
