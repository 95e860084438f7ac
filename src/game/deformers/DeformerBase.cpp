/*
 * Deforms a copy of a renderer's mesh, either at once or on a worker thread, while an untouched
 * copy serves as the base. Each update snapshots the deformers' settings into a `Run`, which works
 * on its own arrays; the main thread then swaps these in and writes them to the shown mesh.
 * `asyncUpdateInProgress` keeps a second update from touching a run that a worker still holds.
 * Replacing the run makes the result of the old one outdated, and it is thrown away.
 */
#include "game/deformers/DeformerBase.h"

#include "engine/physics/Collider.h"
#include "engine/platform/Application.h"
#include "engine/platform/ThreadPool.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

using namespace engine;

namespace MeshShaping {
namespace {

constexpr float SmoothingAngle = 60;

// Fills in normals or tangents whose count does not match the vertices, including when there are
// none. Normals come first because tangents are derived from them.
void CompleteVertexArrays(Mesh& mesh) {
    if (CountOf(mesh.Normals()) != mesh.VertexCount()) mesh.RecalculateNormals();
    if (CountOf(mesh.Tangents()) != mesh.VertexCount()) mesh.RecalculateTangents();
}

}  // namespace

/// Everything that one pass over the vertices needs. Its arrays are its own until the result is applied.
class DeformerBase::Run : public Job {
public:
    MeshData meshData;
    TransformData transform;
    std::vector<std::shared_ptr<Deformation>> deformations;

    // Only the main thread reads these.
    Ref<DeformerBase> owner;
    NormalsCalculationMode mode{};
    std::function<void()> onComplete;

    void DeformVertexData() {
        // Starts each pass from the undeformed vertices; otherwise deformations would add up from
        // one update to the next.
        meshData = MeshDataUtil::ResetVertexData(meshData);
        for (const auto& deformation : deformations) {
            // The bounds are measured anew for each deformation, so each one sees the shape its
            // predecessors left.
            meshData = deformation->Modify(meshData, transform, MeshDataUtil::GetBounds(meshData));
        }
        for (const auto& deformation : deformations) deformation->PostModify();
    }

    void Work() override { DeformVertexData(); }

    void Finish(std::exception_ptr failure) override {
        if (!owner) return;
        // Cleared ahead of the returns below, so that a failed or outdated run does not block
        // later updates.
        owner->asyncUpdateInProgress = false;
        // A failing deformer fails again each frame, so only the first failure of a run of them is told.
        if (failure && std::exchange(owner->failing, true)) return;
        World::Guarded(owner.Get(), [&] {
            if (failure) std::rethrow_exception(failure);
            // A success ends the series, so the next failure is reported again.
            owner->failing = false;
            // `RecreateVertexData` may have put a new run in place meanwhile, and the arrays of
            // this one may no longer fit the mesh.
            const bool isOutdated = owner->run.get() != this;
            if (Application::IsPlaying() && !isOutdated) owner->ApplyRun(*this);
        });
    }
};

void Describe(TypeBuilder<NormalsCalculationMode>& type) {
    using enum NormalsCalculationMode;
    type.Values({{"Recalculate", Recalculate}, {"Smooth", Smooth}, {"Maintain", Maintain}, {"Original", Original}});
}

void DeformerBase::Describe(TypeBuilder<DeformerBase>& type) {
    type.Field("meshCollider", &DeformerBase::meshCollider);
    type.Method("DiscardChanges", &DeformerBase::DiscardChanges);
}

int DeformerBase::VertexCount() const { return originalMesh->VertexCount(); }

// Without `copy` the caller gets the live mesh, whose vertices the next update overwrites.
Mesh& DeformerBase::GetCurrentMesh(bool copy) { return copy ? MeshUtil::Copy(*deformMesh, Owner()) : *deformMesh; }

void DeformerBase::SetTarget(MeshRenderer& renderer, bool recreateVertexData) {
    CopyMeshes(renderer.mesh, recreateVertexData);
    skinnedTarget = nullptr;
    target = renderer;
    deformMesh->SetName(Name() + " Deform Mesh");
    originalMesh->SetName("Original");
}

void DeformerBase::SetTarget(SkinnedMeshRenderer& renderer, bool recreateVertexData) {
    CopyMeshes(renderer.mesh, recreateVertexData);
    target = nullptr;
    skinnedTarget = renderer;
}

// The copies belong to the object, so that the renderer still has a mesh if only this component is destroyed.
void DeformerBase::CopyMeshes(Ref<Mesh>& shown, bool recreateVertexData) {
    // Only the first call takes the renderer's mesh. Later calls copy the stored original, so an
    // already deformed mesh never becomes the base, and another renderer is given that same
    // original.
    originalMesh = MeshUtil::Copy(originalMesh ? *originalMesh : *shown, Owner());
    CompleteVertexArrays(*originalMesh);
    // `shown` refers to the renderer's own mesh field, so this assignment is what puts the
    // deformed copy on screen.
    shown = deformMesh = MeshUtil::Copy(*originalMesh, Owner());
    bounds = originalMesh->GetBounds();
    originalNormals = originalMesh->Normals();
    if (recreateVertexData) RecreateVertexData();
}

// Reads the mesh twice, because the deformer and the run each need arrays of their own for
// `ApplyRun` to swap.
void DeformerBase::RecreateVertexData() {
    meshData = MeshDataUtil::GetMeshData(*originalMesh);
    run = std::make_shared<Run>();
    run->meshData = MeshDataUtil::GetMeshData(*originalMesh);
    run->owner = this;
}

DeformerBase::Run& DeformerBase::PrepareRun(NormalsCalculationMode mode) {
    if (!run) RecreateVertexData();
    run->mode = mode;
    run->onComplete = nullptr;
    // Uses the transform from the last `UpdateTransformData`, so call that first if the object has
    // moved.
    run->transform = syncedTransform;
    run->deformations.clear();
    CollectDeformations(run->deformations);
    return *run;
}

void DeformerBase::UpdateMeshInstant(NormalsCalculationMode mode) {
    // An update requested while a worker is busy is dropped, not queued.
    if (asyncUpdateInProgress) return;
    PrepareRun(mode).DeformVertexData();
    ApplyRun(*run);
}

void DeformerBase::UpdateMeshAsync(NormalsCalculationMode mode, std::function<void()> onComplete) {
    // Here the dropped request takes its callback with it, which is then never called.
    if (asyncUpdateInProgress) return;
    // Must follow `PrepareRun`, which clears the callback of the previous update.
    PrepareRun(mode).onComplete = std::move(onComplete);
    asyncUpdateInProgress = true;
    ThreadPool::Run(run);
}

void DeformerBase::ApplyRun(Run& finished) {
    // The run leaves with the deformed arrays again and resets them itself, off the main thread.
    std::swap(meshData, finished.meshData);
    ApplyVertexDataToTarget(finished.mode);
    std::swap(meshData, finished.meshData);

    // Emptied before the call, because the callback may start another update, and `PrepareRun`
    // would then clear the function while it is still running.
    if (const auto onComplete = std::exchange(finished.onComplete, nullptr)) onComplete();
    if (onDeformComplete) onDeformComplete();
}

// The vertices go in first, since recalculated normals and bounds are worked out from them.
void DeformerBase::ApplyVertexDataToTarget(NormalsCalculationMode mode) {
    deformMesh->SetVertices(meshData.vertices);
    if (meshCollider) meshCollider->SetSharedMesh(deformMesh);
    UpdateNormals(mode);
    deformMesh->RecalculateBounds();
}

void DeformerBase::ResetVertexData() { meshData = MeshDataUtil::ResetVertexData(meshData); }

void DeformerBase::UpdateNormals(NormalsCalculationMode mode) {
    switch (mode) {
        case NormalsCalculationMode::Recalculate: return deformMesh->RecalculateNormals();
        case NormalsCalculationMode::Smooth: return deformMesh->RecalculateSmoothNormals(SmoothingAngle);
        // Leaves the normals the mesh already has, whereas Original writes back those captured in
        // `CopyMeshes`.
        case NormalsCalculationMode::Maintain: return;
        case NormalsCalculationMode::Original: return deformMesh->SetNormals(originalNormals);
    }
}

void DeformerBase::UpdateSyncedTime() {
    // Taken before `syncedTime` moves on: calls at 10.0 and 10.5 give 0.5.
    syncedDeltaTime = Time::Now() - syncedTime;
    syncedTime = Time::Now();
}

void DeformerBase::UpdateTransformData() { syncedTransform = TransformData(GetTransform()); }

void DeformerBase::DiscardChanges() {
    if (originalMesh) deformMesh = MeshUtil::Copy(*originalMesh, Owner());
}

}  // namespace MeshShaping
