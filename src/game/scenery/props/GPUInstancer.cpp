/*
 * Draws each mesh at all its stored placements with one instanced call per frame, while the scene
 * objects it stands in for are switched off on creation. Placements come either from data, through
 * ReadInstance, or from transforms, through AddTransform; both end as world matrices and both
 * respect InstanceLimit.
 */
#include "game/scenery/props/GPUInstancer.h"

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/types/Data.h"

using namespace engine;

namespace {

Matrix4 ReadPlacement(const Data& data) {
    // An array is a bare position; anything else is read as an object whose rotation and scale may
    // be left out.
    if (data.Raw().IsArray()) return Matrix4::Compose(data.As<Vector3>());
    data.ExpectOnly({"position", "rotation", "scale"});
    return Matrix4::Compose(data["position"].As<Vector3>(), data.Get("rotation", Quaternion::Identity),
                            data.Get("scale", Vector3::One));
}

void ReadInstance(const Data& data, GPUInstancer::Instance& instance) {
    // The placements are left out of the plain field reading because the loop below turns them
    // into matrices.
    data.ReadFields(instance, {"placements"});
    for (const Data& placement : data["placements"].Elements()) {
        // Tested before adding, so 1023 placements load and the next one fails with its own place
        // in the data.
        if (instance.isFull()) placement.Fail("too many placements for one instance");
        instance.matrices.push_back(ReadPlacement(placement));
    }
}

}  // namespace

GPUInstancer::Instance::Instance(const MeshRenderer& source, Ref<Material> drawnWith)
    : mesh(source.mesh), material(drawnWith) {
    AddTransform(source.GetTransform());
}

void GPUInstancer::Instance::Describe(TypeBuilder<Instance>& type) {
    type.Field("mesh", &Instance::mesh);
    type.Field("material", &Instance::material);
    type.ReadWith<ReadInstance>();
    type.CopyWhole();
}

// A full instance is left unchanged, so the caller must put the copy in another one.
bool GPUInstancer::Instance::AddTransform(const Transform& placed) {
    if (isFull()) return false;
    matrices.push_back(Matrix4::Compose(placed.Position(), placed.Rotation(), placed.WorldScale()));
    return true;
}

void GPUInstancer::Describe(TypeBuilder<GPUInstancer>& type) {
    type.Field("shadowCastingMode", &GPUInstancer::shadowCastingMode);
    type.Field("receiveShadows", &GPUInstancer::receiveShadows);
    type.Field("instances", &GPUInstancer::instances);
    type.Field("sceneObjects", &GPUInstancer::sceneObjects);
    type.Field("lastCached", &GPUInstancer::lastCached);
    type.Method("ToggleSceneObjects", &GPUInstancer::ToggleSceneObjects);
}

// Affects only the replaced objects: with true they appear along with the instanced copies, which
// Render goes on drawing.
void GPUInstancer::ToggleSceneObjects(bool state) {
    for (const Ref<SceneObject>& object : sceneObjects) object->SetActive(state);
}

void GPUInstancer::Render() {
    const DrawOptions options{.shadowCasting = shadowCastingMode, .receiveShadows = receiveShadows};
    for (const Instance& instance : instances) {
        // The mesh and material are dereferenced here, so every instance must have both set.
        Graphics::DrawMeshInstanced(*instance.mesh, instance.matrices, *instance.material, options);
    }
}
