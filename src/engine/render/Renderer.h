#pragma once

#include "engine/math/Geometry.h"
#include "engine/scene/Component.h"

namespace engine {

class Material;
class Mesh;

enum class ShadowCasting { Off, On, ShadowsOnly };

void Describe(TypeBuilder<ShadowCasting>& type);

/// Shows a mesh while it is enabled. A derived type that has its own `OnEnable` or `OnDisable` calls these too.
class Renderer : public Component {
public:
    /// One for each sub-mesh. The last serves those beyond it, and `Material::Default()` serves for none.
    /// In data, "material" sets the first.
    std::vector<Ref<Material>> materials;
    ShadowCasting shadowCasting = ShadowCasting::On;
    bool receiveShadows = true;

    ~Renderer() override;

    static void Describe(TypeBuilder<Renderer>& type);
    /// Those that are active and enabled, in no particular order. Invalid once one is switched.
    static std::span<Renderer* const> Running();

    void OnEnable();
    void OnDisable();

    /// The first material, which other renderers may be using too.
    Ref<Material> SharedMaterial() const;
    void SetMaterial(Ref<Material> material);
    const Material& MaterialOf(int subMesh) const;
    /// The first material, after replacing it by a copy of this renderer's own unless it is one already.
    Material& MaterialInstance();
    /// The same for all of its materials.
    std::span<const Ref<Material>> MaterialInstances();

    /// The box around all that it draws, in the world.
    virtual Bounds WorldBounds() const = 0;
    /// What to draw, or null. Asked once for each camera that sees its bounds or its shadow, and only in frames
    /// that are drawn: the place to rebuild a mesh that faces the camera.
    virtual const Mesh* MeshToDraw(const Camera& camera) = 0;
    /// By default its transform's.
    virtual Matrix4 MeshToWorld() const;
    /// For a skinned mesh, what takes each bone's vertices from the rest pose to the world.
    virtual std::span<const Matrix4> SkinMatrices() const { return {}; }
    /// Changes with the shape of its shadow. Zero, as here, says that it may differ in every frame.
    virtual std::uint64_t ShadowSignature() { return 0; }

private:
    Material& OwnCopy(std::size_t slot);

    std::vector<Ref<Material>> ownMaterials;
    int runningIndex = -1;
};

/// Draws a mesh at its transform. Renderers with the same mesh and material are drawn together.
class MeshRenderer : public Renderer {
public:
    Ref<Mesh> mesh;

    static void Describe(TypeBuilder<MeshRenderer>& type);

    /// The mesh, after replacing it by a copy of this renderer's own unless it is one already.
    Mesh& MeshInstance();

    Bounds WorldBounds() const override;
    const Mesh* MeshToDraw(const Camera& camera) override;
    std::uint64_t ShadowSignature() override;

private:
    Ref<Mesh> ownMesh;
    std::uint64_t firstSignature = 0;
    bool hasChanged = false;

    mutable struct {
        Bounds local = Bounds::Empty(), world;
        std::uint32_t poseVersion = 0;
    } lastBounds;
};

/// Draws a mesh bent by bones. Its own transform does not move it; the bones do.
class SkinnedMeshRenderer : public Renderer {
public:
    static constexpr int MaxBones = 64;

    Ref<Mesh> mesh;
    std::vector<Ref<Transform>> bones;  ///< One for each bind pose of the mesh.

    static void Describe(TypeBuilder<SkinnedMeshRenderer>& type);

    /// Makes `baked` the mesh in its present pose, in the local space of this renderer's transform.
    void BakeMesh(Mesh& baked) const;

    Bounds WorldBounds() const override;
    const Mesh* MeshToDraw(const Camera& camera) override;
    std::span<const Matrix4> SkinMatrices() const override;

private:
    void MeasureBones(const Mesh& skinned) const;

    mutable std::vector<Matrix4> skinMatrices;
    mutable std::vector<Vector3> bakedVectors;
    mutable std::vector<Bounds> boneBounds;  ///< Around each bone's vertices in the rest pose.
    mutable std::pair<int, std::uint32_t> measuredMesh{};
};

}  // namespace engine
