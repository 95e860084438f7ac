/*
 * Walks what the last frame drew and hands each mesh to a callback with its matrix, bounds and
 * material. Renderers come first, filtered by the caller, then the queued copies, which the filter
 * never sees. Skinned meshes are baked into a pool that is kept and overwritten from call to call.
 */
#include "harness/DrawnMeshes.h"

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

using namespace engine;

// Defined here because the pool's unique_ptr needs the whole of Mesh, which the header only
// declares.
DrawnMeshes::DrawnMeshes() = default;
DrawnMeshes::~DrawnMeshes() = default;

physics::Shape DrawnMeshes::ShapeOf(const Mesh& mesh, const Matrix4& meshToWorld) {
    // A mirrored matrix keeps its mirror in the scale.
    const Vector3 x = XYZ(meshToWorld.columns[0]), y = XYZ(meshToWorld.columns[1]), z = XYZ(meshToWorld.columns[2]);
    // Rotation is built from z and y alone, so x has to carry the sign. Columns (-2,0,0), (0,1,0),
    // (0,0,1) give a scale of (-2, 1, 1) and no turn.
    const float mirror = Dot(Cross(y, z), x) < 0 ? -1 : 1;
    const Vector3 scale{Length(x) * mirror, Length(y), Length(z)};
    return physics::Shape::OfMesh(mesh, false, meshToWorld.Position(), Quaternion::LookRotation(z, y), scale);
}

void DrawnMeshes::ForEach(const std::function<bool(const Renderer&, const Bounds&)>& wanted,
                          const std::function<void(const Drawn&)>& each) {
    std::size_t skinned = 0;
    for (const Renderer* renderer : Renderer::Running()) {
        const Bounds bounds = renderer->WorldBounds();
        if (renderer->shadowCasting == ShadowCasting::ShadowsOnly || !wanted(*renderer, bounds)) continue;
        const Mesh* mesh = nullptr;
        if (const auto* plain = dynamic_cast<const MeshRenderer*>(renderer)) {
            mesh = plain->mesh.Get();
        } else if (const auto* bent = dynamic_cast<const SkinnedMeshRenderer*>(renderer); bent && bent->mesh) {
            // Posed in the space of its transform, as a plain mesh is.
            if (posed.size() <= skinned) posed.push_back(std::make_unique<Mesh>());
            // The nth skinned mesh of a call reuses the nth pooled one. The pool holds pointers,
            // so growing it does not move the meshes already handed out.
            bent->BakeMesh(*posed[skinned]);
            mesh = posed[skinned++].get();
        }
        // What is passed holds references, bounds among them to a local of this loop, so the
        // callback must copy what it wants to keep.
        if (mesh)
            each(
                {*mesh, renderer->MeshToWorld(), bounds, renderer->MaterialOf(0), renderer->Owner().Layer(), renderer});
    }
    for (const Graphics::QueuedDraw& draw : Graphics::QueuedLastFrame()) {
        if (draw.indirect || !draw.mesh || !draw.material || draw.options.shadowCasting == ShadowCasting::ShadowsOnly)
            continue;
        each({*draw.mesh, draw.meshToWorld, draw.bounds, *draw.material, draw.options.layer, nullptr});
    }
}
