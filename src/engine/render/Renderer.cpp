/*
 * Keeps the list of enabled renderers and gives each its materials, bounds and mesh. OnEnable and
 * OnDisable maintain the list, which Running exposes. Material and mesh instances are copied on
 * first request, so that changing one leaves the shared asset alone. Skinned renderers derive
 * their bounds and baked meshes from the matrices that SkinMatrices computes, in a buffer they
 * reuse.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Holds no gaps and keeps no order: each entry's `runningIndex` is its place here, and -1 means
// that it is not listed.
std::vector<Renderer*> running;

// Depends on the order of the values fed in. The shift folds the high bits, where the
// multiplication gathers its mixing, back into the low ones.
std::uint64_t Mixed(std::uint64_t hash, std::uint64_t value) {
    hash = (hash ^ value) * 0x9E3779B97F4A7C15;
    return hash ^ (hash >> 32);
}

// Needs one set of weights for each vertex, so later loops can index the weights by vertex.
bool IsSkinned(const Mesh& mesh) { return !mesh.BindPoses().empty() && CountOf(mesh.Weights()) == mesh.VertexCount(); }

/// The sum of `move(bone)` over the bones of one vertex, by their weights.
template <class Move> Vector3 Blend(const BoneWeights& vertex, Move move) {
    Vector3 sum;
    for (std::size_t i = 0; i < vertex.bones.size(); ++i) {
        // Unused slots are skipped before their bone index is looked at. The sum is not divided by
        // the total weight, so weights are expected to add up to 1.
        if (vertex.weights[i] > 0) sum += move(vertex.bones[i]) * vertex.weights[i];
    }
    return sum;
}

}  // namespace

void Describe(TypeBuilder<ShadowCasting>& type) {
    using enum ShadowCasting;
    type.Values({{"Off", Off}, {"On", On}, {"ShadowsOnly", ShadowsOnly}});
}

void Renderer::Describe(TypeBuilder<Renderer>& type) {
    type.Field("materials", &Renderer::materials);
    type.Field("shadowCasting", &Renderer::shadowCasting);
    type.Field("receiveShadows", &Renderer::receiveShadows);
    type.Property("material", &Renderer::SharedMaterial, &Renderer::SetMaterial);
}

// Takes a renderer that is still listed out of the list, which would otherwise keep a dangling
// pointer; if it was disabled before, this does nothing.
Renderer::~Renderer() { OnDisable(); }

std::span<Renderer* const> Renderer::Running() { return running; }

void Renderer::OnEnable() {
    if (runningIndex >= 0) return;
    runningIndex = CountOf(running);
    running.push_back(this);
}

void Renderer::OnDisable() {
    if (runningIndex < 0) return;
    // The last entry fills the gap, so removal costs the same at any length: taking A from A, B, C
    // leaves C, B with C at index 0. When the renderer is itself the last, it is written over
    // itself, which is why its own index is reset only at the end.
    running[runningIndex] = running.back();
    running[runningIndex]->runningIndex = runningIndex;
    running.pop_back();
    runningIndex = -1;
}

Ref<Material> Renderer::SharedMaterial() const {
    return !materials.empty() && materials[0] ? materials[0] : Material::Default();
}

void Renderer::SetMaterial(Ref<Material> material) {
    if (materials.empty()) materials.emplace_back();
    materials[0] = material;
}

// Sub-meshes beyond the list share its last material: with two materials, sub-mesh 5 uses slot 1.
// An empty list or slot falls back to the default.
const Material& Renderer::MaterialOf(int subMesh) const {
    const Material* material = materials.empty() ? nullptr : materials[std::min(subMesh, CountOf(materials) - 1)].Get();
    return material ? *material : Material::Default();
}

Material& Renderer::MaterialInstance() { return OwnCopy(0); }

std::span<const Ref<Material>> Renderer::MaterialInstances() {
    // Slot 0 is visited even when the list is empty, because OwnCopy then creates it; the result
    // has at least one material.
    for (std::size_t slot = 0; slot == 0 || slot < materials.size(); ++slot) OwnCopy(slot);
    return materials;
}

Material& Renderer::OwnCopy(std::size_t slot) {
    if (materials.empty()) materials.emplace_back();
    ownMaterials.resize(materials.size());
    Ref<Material>& material = materials[slot];
    // Copies only when the slot is empty or holds something other than this renderer's own copy.
    // Repeated calls return the same instance, and assigning another material leads to a fresh
    // copy on the next call.
    if (!material || material != ownMaterials[slot]) {
        material = ownMaterials[slot] = (material ? *material : Material::Default()).Copy(*this);
    }
    return *material;
}

Matrix4 Renderer::MeshToWorld() const { return GetTransform().LocalToWorld(); }

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& type) {
    type.Base<Renderer>();
    type.Field("mesh", &MeshRenderer::mesh);
}

Mesh& MeshRenderer::MeshInstance() {
    // A newly created mesh is recorded as owned at once, so the next line does not clone it.
    if (!mesh) mesh = ownMesh = Assets::Create<Mesh>(*this);
    if (mesh != ownMesh) mesh = ownMesh = static_cast<Mesh&>(Assets::Clone(*mesh, this));
    return *mesh;
}

Bounds MeshRenderer::WorldBounds() const {
    const Transform& transform = GetTransform();
    const Bounds local = mesh ? mesh->GetBounds() : Bounds{};
    // Transforming the box is repeated only when the pose or the mesh's own bounds have changed.
    if (transform.PoseVersion() != lastBounds.poseVersion || local != lastBounds.local) {
        lastBounds = {local, local.Transformed(transform.LocalToWorld()), transform.PoseVersion()};
    }
    return lastBounds.world;
}

const Mesh* MeshRenderer::MeshToDraw(const Camera&) { return mesh.Get(); }

// Zero means that there is no stable signature. The first one found is remembered, and once a
// later one differs, `hasChanged` stays set and every further call gives zero.
std::uint64_t MeshRenderer::ShadowSignature() {
    if (hasChanged || !mesh || !Owner().IsStatic()) return 0;
    const std::uint64_t shape = Mixed(Mixed(0, mesh->InstanceId()), mesh->Version());
    const std::uint64_t signature = Mixed(Mixed(shape, InstanceId()), GetTransform().PoseVersion());
    if (firstSignature == 0) firstSignature = signature;

    // Something static that sways or is deformed after all must not redraw every other shadow each time it does.
    hasChanged = signature != firstSignature;
    return hasChanged ? 0 : signature;
}

void SkinnedMeshRenderer::Describe(TypeBuilder<SkinnedMeshRenderer>& type) {
    type.Base<Renderer>();
    type.Field("mesh", &SkinnedMeshRenderer::mesh);
    type.Field("bones", &SkinnedMeshRenderer::bones);
}

const Mesh* SkinnedMeshRenderer::MeshToDraw(const Camera&) { return mesh.Get(); }

// The span looks into a buffer that the next call overwrites, so use it before calling again. A
// missing bone takes the renderer's own matrix, which leaves its vertices in their rest shape.
// Without skin the result is empty.
std::span<const Matrix4> SkinnedMeshRenderer::SkinMatrices() const {
    if (!mesh || !IsSkinned(*mesh)) return {};
    const std::vector<Matrix4>& bindPoses = mesh->BindPoses();
    skinMatrices.resize(bindPoses.size());
    for (std::size_t i = 0; i < bindPoses.size(); ++i) {
        const Transform* bone = i < bones.size() ? bones[i].Get() : nullptr;
        skinMatrices[i] = bone ? bone->LocalToWorld() * bindPoses[i] : MeshToWorld();
    }
    return skinMatrices;
}

void SkinnedMeshRenderer::MeasureBones(const Mesh& skinned) const {
    const std::pair identity(skinned.InstanceId(), skinned.Version());
    // Stores the new identity and compares the old in one step, so the walk over all vertices
    // happens only for another mesh or a new version of it.
    if (std::exchange(measuredMesh, identity) == identity) return;
    boneBounds.assign(skinned.BindPoses().size(), Bounds::Empty());
    for (int vertex = 0; vertex < skinned.VertexCount(); ++vertex) {
        const auto& [indices, weights] = skinned.Weights()[vertex];
        for (std::size_t i = 0; i < indices.size(); ++i) {
            if (weights[i] > 0) boneBounds[indices[i]].Encapsulate(skinned.Vertices()[vertex]);
        }
    }
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    const std::span<const Matrix4> matrices = SkinMatrices();
    if (matrices.empty()) return (mesh ? mesh->GetBounds() : Bounds{}).Transformed(MeshToWorld());

    // A vertex lies between the places that its bones would each take it to.
    MeasureBones(*mesh);
    Bounds bounds = Bounds::Empty();
    for (std::size_t i = 0; i < matrices.size(); ++i) bounds.Encapsulate(boneBounds[i].Transformed(matrices[i]));
    return bounds;
}

// Requires a mesh, which it dereferences without a check. A mesh without skin comes out as a plain
// copy.
void SkinnedMeshRenderer::BakeMesh(Mesh& baked) const {
    const Mesh& source = *mesh;
    baked.CopyFrom(source);
    if (SkinMatrices().empty()) return;
    const Matrix4 worldToLocal = Inverse(MeshToWorld());
    // Rewrites the shared matrices to end in the renderer's local space, so that drawing the baked
    // mesh with its transform does not apply that transform twice.
    for (Matrix4& matrix : skinMatrices) matrix = worldToLocal * matrix;

    bakedVectors = source.Vertices();
    for (std::size_t i = 0; i < bakedVectors.size(); ++i) {
        const Vector3 rest = bakedVectors[i];
        bakedVectors[i] = Blend(source.Weights()[i], [&](int bone) { return skinMatrices[bone].TransformPoint(rest); });
    }
    baked.SetVertices(bakedVectors);

    bakedVectors = source.Normals();
    for (std::size_t i = 0; i < bakedVectors.size(); ++i) {
        const Vector3 rest = bakedVectors[i];
        // Normals are directions, so they take the matrix without its translation; blending can
        // shorten them, hence the normalizing.
        const auto turn = [&](int bone) { return skinMatrices[bone].TransformVector(rest); };
        bakedVectors[i] = Normalized(Blend(At(source.Weights(), i), turn));
    }
    baked.SetNormals(bakedVectors);
    // The pose is now in the vertices, so the skin is cleared to keep it from being applied again.
    baked.SetSkin({}, {});
}

}  // namespace engine
