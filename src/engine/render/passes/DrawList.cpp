/*
 * Gathers what a camera is to draw, sorts it and merges neighbours of one kind into instanced
 * batches. Begin comes first, then the Adds, then Finish, which forms the batches and uploads the
 * placements; after that the draw methods may run repeatedly. Items hold plain pointers to meshes,
 * materials and renderers, so these must outlive the last draw.
 */
#include "engine/render/passes/DrawList.h"

#include <algorithm>

#include "engine/render/Compute.h"
#include "engine/render/Material.h"
#include "engine/render/gl/Program.h"
#include "engine/scene/World.h"

namespace engine {

void DrawList::Begin(Vector3 viewpoint) {
    eye = viewpoint;
    items.clear();
    keys.clear();
}

void DrawList::Add(Renderer& renderer, const Bounds& bounds, const Camera& camera) {
    const Mesh* mesh = nullptr;
    World::Guarded(&renderer, [&] { mesh = renderer.MeshToDraw(camera); });
    if (!mesh) return;
    // The renderer goes into the kind because Draw fetches the bones from it.
    const bool skinned = !mesh->Weights().empty() && !renderer.SkinMatrices().empty();
    const Matrix4 meshToWorld = renderer.MeshToWorld();
    Kind kind{
        mesh, nullptr, nullptr, skinned ? &renderer : nullptr, 0, renderer.receiveShadows, gl::IsMirrored(meshToWorld)};
    for (; kind.subMesh < mesh->SubMeshCount(); ++kind.subMesh) {
        kind.material = &renderer.MaterialOf(kind.subMesh);
        if (mesh->GetSubMesh(kind.subMesh).indexCount > 0) Add(kind, meshToWorld, bounds);
    }
}

void DrawList::Add(const Graphics::QueuedDraw& draw) {
    // An indirect draw without arguments is dropped here, since Draw would take it for an ordinary
    // one.
    if (!draw.mesh || !draw.material || (draw.indirect && !draw.arguments)) return;
    if (draw.options.subMesh >= draw.mesh->SubMeshCount()) return;
    Add({draw.mesh.Get(), draw.material.Get(), draw.arguments.Get(), nullptr, draw.options.subMesh,
         draw.options.receiveShadows, gl::IsMirrored(draw.meshToWorld)},
        draw.meshToWorld, draw.bounds);
}

void DrawList::Add(const Kind& kind, const Matrix4& meshToWorld, const Bounds& bounds) {
    const int queue = kind.material->RenderQueue();
    const float distance = Distance(eye, bounds.Center());
    if (!std::isfinite(distance)) return;  // It would upset the sort, and could not be seen anyway.

    if (queue >= RenderState::TransparentQueue) {
        // With 0 in place of the material, distance decides within a queue. Negated, it puts the
        // farthest first, as blending needs: -9 sorts before -4.
        keys.push_back({queue, 0, -distance, CountOf(items)});
    } else {
        const std::uint64_t material = kind.material->InstanceId(), mesh = kind.mesh->InstanceId();
        // Submesh 2 that receives shadows and is not mirrored gives 8 + 2 + 0 = 10. The mask
        // leaves six bits for the submesh, so 64 looks like 0; that affects just the order, as
        // FormBatches compares whole kinds.
        const unsigned flags = (kind.subMesh << 2 | kind.receiveShadows << 1 | kind.mirrored) & 0xFF;
        // By its far side, so that the ground comes after all that stands on it.
        keys.push_back(
            {queue, material << 36 | mesh << 8 | flags, distance + Length(bounds.Extents()), CountOf(items)});
    }
    // Must follow the key, which took the count of items as this one's index.
    items.push_back({kind, gl::PlacementRows::Of(meshToWorld)});
}

// Expects sorted keys. Placements are added one for each key, so a batch's `first` is an index
// into both. Kinds A, A, B give the batches {0, 2} and {2, 1}.
void DrawList::FormBatches() {
    batches.clear();
    placements.clear();
    opaqueBatchCount = 0;
    const Kind* last = nullptr;
    for (const SortKey& key : keys) {
        const Item& item = items[key.item];
        // An indirect draw stays alone, because its instance count lies in its own buffer.
        if (!last || item.kind != *last || item.kind.arguments) {
            batches.push_back({CountOf(placements), 0});
            if (key.queue < RenderState::TransparentQueue) ++opaqueBatchCount;
        }
        ++batches.back().count;
        placements.push_back(item.placement);
        last = &item.kind;
    }
}

void DrawList::Finish(bool nearestFirst) {
    std::sort(keys.begin(), keys.end());
    FormBatches();
    if (nearestFirst) {
        // Moves whole batches and leaves placements where they are. The first key stands for the
        // batch, being the nearest of its run, and the queue still comes before distance.
        const auto rank = [&](Batch batch) {
            return std::tuple(keys[batch.first].queue, keys[batch.first].distance, batch.first);
        };
        std::sort(batches.begin(), batches.begin() + opaqueBatchCount,
                  [&](Batch a, Batch b) { return rank(a) < rank(b); });
    }
    if (!placements.empty()) placementBuffer.Fill(GL_ARRAY_BUFFER, placements);
}

void DrawList::DrawOpaque(unsigned variant) const { Draw(std::span(batches).first(opaqueBatchCount), variant); }
void DrawList::DrawTransparent() const { Draw(std::span(batches).subspan(opaqueBatchCount), Shader::Plain); }

void DrawList::Draw(std::span<const Batch> run, unsigned variant) const {
    const gl::Program* program = nullptr;
    // Starts with a null material, so the first batch always calls UseMaterial.
    std::tuple<const Material*, bool, bool> inUse{};
    for (const Batch& batch : run) {
        const Kind& kind = items[keys[batch.first].item].kind;
        const std::tuple wanted(kind.material, kind.skinned != nullptr, kind.mirrored);
        if (std::exchange(inUse, wanted) != wanted) {
            program =
                gl::UseMaterial(*kind.material, kind.skinned ? variant | Shader::Skinned : variant, kind.mirrored);
        }
        // A null program is remembered like any other, so further batches with the same material
        // and settings are skipped without another try.
        if (!program) continue;

        // Set for each batch, because `wanted` leaves out shadows and the renderer whose bones are
        // used.
        program->SetReceivesShadows(kind.receiveShadows);
        if (kind.skinned) program->SetBones(kind.skinned->SkinMatrices());
        const gl::MeshBuffers& buffers = kind.mesh->Buffers();
        if (kind.arguments) buffers.DrawIndirect(kind.arguments->Upload(), placementBuffer, batch.first);
        else buffers.Draw(kind.mesh->GetSubMesh(kind.subMesh), placementBuffer, batch.first, batch.count);
    }
}

}  // namespace engine
