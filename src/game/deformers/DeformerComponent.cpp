/*
 * Keeps the list of deformers on an object and turns it into runs over that object's mesh.
 * Deformers enter themselves when created and leave when destroyed. In the two update modes a
 * frame syncs transform and time, calls PreModify, and then asks the base for a run, which takes
 * the deformers' snapshots through CollectDeformations. PostModify follows, directly or from the
 * callback of an async run.
 */
#include "game/deformers/DeformerComponent.h"

#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

using namespace engine;

namespace MeshShaping {

void DeformerComponent::Describe(TypeBuilder<DeformerComponent>& type) {
    type.Requires<DeformerComponentManager>();
    type.Field("update", &DeformerComponent::update);
}

void DeformerComponent::OnCreate() { Manager()->AddDeformer(*this); }

void DeformerComponent::OnDestroy() {
    if (Manager()) manager->RemoveDeformer(*this);
}

// Looks the manager up on first use and again whenever the reference has gone null, so the result
// can still be null while the object is being torn down.
Ref<DeformerComponentManager> DeformerComponent::Manager() {
    if (!manager) manager = GetComponent<DeformerComponentManager>();
    return manager;
}

void Describe(TypeBuilder<UpdateMode>& type) {
    using enum UpdateMode;
    type.Values({{"UpdateInstant", UpdateInstant}, {"UpdateAsync", UpdateAsync}, {"Pause", Pause}, {"Stop", Stop}});
}

void DeformerComponentManager::Describe(TypeBuilder<DeformerComponentManager>& type) {
    type.Base<DeformerBase>();
    type.Field("updateMode", &DeformerComponentManager::updateMode);
    type.Field("normalsCalculation", &DeformerComponentManager::normalsCalculation);
    type.Field("autoUpdateDeformerOrder", &DeformerComponentManager::autoUpdateDeformerOrder);
    type.Field("deformers", &DeformerComponentManager::deformers);
}

void DeformerComponentManager::OnStart() {
    if (const auto renderer = GetComponent<MeshRenderer>()) SetTarget(*renderer, true);
    else if (const auto skinned = GetComponent<SkinnedMeshRenderer>()) SetTarget(*skinned, true);
    else return;
    // The first run is made at once, so that the mesh does not show undeformed while a worker is
    // busy.
    UpdateInstant();
}

void DeformerComponentManager::OnFrame() {
    if (!Target() && !SkinnedTarget()) return;
    if (autoUpdateDeformerOrder) RefreshDeformerOrder();
    switch (updateMode) {
        case UpdateMode::UpdateInstant: return UpdateInstant();
        case UpdateMode::UpdateAsync: return UpdateAsync();
        // The mesh keeps its last shape, and since PreModify is not called either, noise stops
        // scrolling.
        case UpdateMode::Pause: return;
        case UpdateMode::Stop: ResetVertexData(); return ApplyVertexDataToTarget(NormalsCalculationMode::Original);
    }
}

void DeformerComponentManager::AddDeformer(DeformerComponent& deformer) {
    if (std::find(deformers.begin(), deformers.end(), &deformer) == deformers.end()) deformers.push_back(deformer);
}

void DeformerComponentManager::RemoveDeformer(const DeformerComponent& deformer) { std::erase(deformers, &deformer); }

// Swaps the deformers found to the front in component order; what is left behind is dropped. With
// components A, B and the list B, X, A, the swaps give A, X, B and then A, B, X, and X is erased.
void DeformerComponentManager::RefreshDeformerOrder() {
    auto unsorted = deformers.begin();
    for (const Component* component : Owner().Components()) {
        const auto listed = std::find(unsorted, deformers.end(), component);
        if (listed != deformers.end()) std::iter_swap(unsorted++, listed);
    }
    deformers.erase(unsorted, deformers.end());
}

template <class Visit> void DeformerComponentManager::ForEachUpdating(Visit visit) {
    std::erase_if(deformers, [](const Ref<DeformerComponent>& deformer) { return !deformer; });
    // By index, since a deformer may add or remove others.
    for (std::size_t i = 0; i < deformers.size(); ++i) {
        if (deformers[i]->update) visit(*deformers[i]);
    }
}

void DeformerComponentManager::CollectDeformations(std::vector<std::shared_ptr<Deformation>>& deformations) {
    ForEachUpdating([&](DeformerComponent& deformer) { deformations.push_back(deformer.Snapshot()); });
}

void DeformerComponentManager::NotifyPreModify() { ForEachUpdating(std::mem_fn(&DeformerComponent::PreModify)); }
void DeformerComponentManager::NotifyPostModify() { ForEachUpdating(std::mem_fn(&DeformerComponent::PostModify)); }

// The time must be synced before PreModify, which reads SyncedDeltaTime to scroll noise. Snapshots
// come later still, as they copy what PreModify works out.
void DeformerComponentManager::Synchronize() {
    UpdateTransformData();
    UpdateSyncedTime();
    NotifyPreModify();
}

void DeformerComponentManager::UpdateInstant() {
    Synchronize();
    UpdateMeshInstant(normalsCalculation);
    NotifyPostModify();
}

// Synchronize also runs in frames where the base starts no run, so noise scrolls on at its own
// speed and the next run picks up the whole distance.
void DeformerComponentManager::UpdateAsync() {
    Synchronize();
    UpdateMeshAsync(normalsCalculation, [this] { NotifyPostModify(); });
}

}  // namespace MeshShaping
