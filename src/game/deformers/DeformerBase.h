#pragma once

#include "engine/scene/Component.h"
#include "game/deformers/Deformation.h"

namespace engine {
class MeshCollider;
class MeshRenderer;
class SkinnedMeshRenderer;
}  // namespace engine

namespace MeshShaping {

enum class NormalsCalculationMode { Recalculate, Smooth, Maintain, Original };

void Describe(engine::TypeBuilder<NormalsCalculationMode>& type);

using DeformCompleteCallback = std::function<void()>;

/// Gives a renderer a mesh of its own, and runs deformations over it. Every run starts from the undeformed shape.
class DeformerBase : public engine::Component {
public:
    DeformCompleteCallback onDeformComplete;  ///< After each run that was applied.

    static void Describe(engine::TypeBuilder<DeformerBase>& type);

    void OnDestroy() { DiscardChanges(); }

    int VertexCount() const;
    float SyncedTime() const { return syncedTime; }
    float SyncedDeltaTime() const { return syncedDeltaTime; }
    const TransformData& SyncedTransform() const { return syncedTransform; }
    /// Of the undeformed mesh.
    const engine::Bounds& Bounds() const { return bounds; }
    engine::Ref<engine::MeshRenderer> Target() const { return target; }
    engine::Ref<engine::SkinnedMeshRenderer> SkinnedTarget() const { return skinnedTarget; }
    /// Is given every shape that is applied.
    engine::Ref<engine::MeshCollider> MeshCollider() const { return meshCollider; }
    void SetMeshCollider(engine::Ref<engine::MeshCollider> collider) { meshCollider = collider; }
    engine::Mesh& GetCurrentMesh(bool copy);

    // Neither does anything while a run is on a worker.
    void UpdateMeshInstant(NormalsCalculationMode mode);
    void UpdateMeshAsync(NormalsCalculationMode mode, std::function<void()> onComplete);

    void UpdateNormals(NormalsCalculationMode mode);
    void UpdateSyncedTime();
    void UpdateTransformData();
    void RecreateVertexData();
    /// Goes on with a fresh copy of the undeformed mesh; the target keeps the shape it has.
    void DiscardChanges();

protected:
    /// Appends the deformations of the run that is about to start, in order.
    virtual void CollectDeformations(std::vector<std::shared_ptr<Deformation>>& deformations) = 0;

    void SetTarget(engine::MeshRenderer& renderer, bool recreateVertexData);
    void SetTarget(engine::SkinnedMeshRenderer& renderer, bool recreateVertexData);
    void ApplyVertexDataToTarget(NormalsCalculationMode mode);
    void ResetVertexData();

    bool asyncUpdateInProgress = false;

private:
    class Run;

    void CopyMeshes(engine::Ref<engine::Mesh>& shown, bool recreateVertexData);
    Run& PrepareRun(NormalsCalculationMode mode);
    void ApplyRun(Run& finished);

    engine::Ref<engine::MeshRenderer> target;
    engine::Ref<engine::SkinnedMeshRenderer> skinnedTarget;
    engine::Ref<engine::MeshCollider> meshCollider;
    MeshData meshData;
    engine::Ref<engine::Mesh> originalMesh, deformMesh;
    std::vector<engine::Vector3> originalNormals;
    float syncedTime = 0, syncedDeltaTime = 0;
    TransformData syncedTransform;
    engine::Bounds bounds;
    std::shared_ptr<Run> run;  ///< Made with the vertex data, and used again and again.
    bool failing = false;      ///< The last run on a worker failed.
};

}  // namespace MeshShaping
