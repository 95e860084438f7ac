#pragma once

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

class ComputeBuffer;

struct DrawOptions {
    int subMesh = 0;
    int layer = 0;
    ShadowCasting shadowCasting = ShadowCasting::On;
    bool receiveShadows = true;
};

/// One end of a line.
struct LinePoint {
    Vector3 position;
    Color32 color;
};

/// Drawing without a renderer.
namespace Graphics {

// These queue a draw for every camera of this frame. Meshes, materials and buffers are read when it is drawn.

void DrawMesh(const Mesh& mesh, const Matrix4& meshToWorld, const Material& material, const DrawOptions& options = {});
/// Each instance is culled by itself.
void DrawMeshInstanced(const Mesh& mesh, std::span<const Matrix4> instances, const Material& material,
                       const DrawOptions& options = {});
/// `arguments` holds five unsigned numbers: index count, instance count, first index, base vertex and zero.
/// The shader places each instance by `gl_InstanceID`.
void DrawMeshInstancedIndirect(const Mesh& mesh, const Material& material, const Bounds& worldBounds,
                               const ComputeBuffer& arguments, const DrawOptions& options = {});

// These draw at once into the camera that has just rendered. Outside `OnAfterRender` and `OnDrawGizmos`, and in
// frames that are not drawn, they do nothing.

bool CanDrawNow();
void DrawMeshNow(const Mesh& mesh, const Matrix4& meshToWorld, const Material& material);
/// One segment for each pair of points, in the world.
void DrawLinesNow(std::span<const LinePoint> points, const Material& material);

/// A draw that is waiting for the cameras.
struct QueuedDraw {
    Ref<const Mesh> mesh;
    Ref<const Material> material;
    Ref<const ComputeBuffer> arguments;
    Matrix4 meshToWorld;
    Bounds bounds;
    DrawOptions options;
    bool indirect = false;
};

/// What has been queued in this frame.
std::span<const QueuedDraw> Queued();
/// What the frame that has just ended queued, until the next one ends: for a test that looks at what was drawn.
std::span<const QueuedDraw> QueuedLastFrame();
/// For the loop, at the end of each frame.
void ClearQueue();

}  // namespace Graphics
}  // namespace engine
