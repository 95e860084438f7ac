#pragma once

#include "game/deformers/DeformerBase.h"

namespace MeshShaping {

class DeformerComponentManager;

/// One step in the deforming of its object's mesh. All of these run on the main thread.
class DeformerComponent : public engine::Component {
public:
    bool update = true;  ///< Whether it takes part in runs.

    static void Describe(engine::TypeBuilder<DeformerComponent>& type);

    void OnCreate();
    void OnDestroy();

    engine::Ref<DeformerComponentManager> Manager();

    /// Every frame, also while a run is under way.
    virtual void PreModify() {}
    /// Its present settings. One that a run still holds must not be changed.
    virtual std::shared_ptr<Deformation> Snapshot() = 0;
    /// After a run has been applied.
    virtual void PostModify() {}

    /// Deforms at once, outside any run.
    MeshData Modify(MeshData meshData, const TransformData& transformData, const engine::Bounds& vertexDataBounds) {
        return Snapshot()->Modify(std::move(meshData), transformData, vertexDataBounds);
    }

private:
    engine::Ref<DeformerComponentManager> manager;
};

enum class UpdateMode { UpdateInstant, UpdateAsync, Pause, Stop };

void Describe(engine::TypeBuilder<UpdateMode>& type);

/// Runs the deformers of its object over that object's mesh. A run on a worker is never waited for: a slow one
/// lowers the rate at which the mesh changes, not the frame rate.
class DeformerComponentManager : public DeformerBase {
public:
    UpdateMode updateMode = UpdateMode::UpdateAsync;
    NormalsCalculationMode normalsCalculation = NormalsCalculationMode::Recalculate;
    bool autoUpdateDeformerOrder = true;

    static void Describe(engine::TypeBuilder<DeformerComponentManager>& type);

    void OnStart();
    void OnFrame();
    void OnDestroy() { deformers.clear(); }

    void AddDeformer(DeformerComponent& deformer);
    void RemoveDeformer(const DeformerComponent& deformer);
    const std::vector<engine::Ref<DeformerComponent>>& GetDeformers() const { return deformers; }
    /// Sorts the list as the components stand on the object, and drops those of other objects.
    void RefreshDeformerOrder();

private:
    void CollectDeformations(std::vector<std::shared_ptr<Deformation>>& deformations) override;

    void UpdateInstant();
    void UpdateAsync();
    void Synchronize();
    void NotifyPreModify();
    void NotifyPostModify();
    template <class Visit> void ForEachUpdating(Visit visit);

    std::vector<engine::Ref<DeformerComponent>> deformers;
};

}  // namespace MeshShaping
