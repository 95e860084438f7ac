#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

/// Draws many copies of a few meshes, in place of the objects that they stand for.
class GPUInstancer : public engine::Component {
public:
    /// The copies of one mesh. In data, "placements" lists them as positions or as { position, rotation, scale }.
    struct Instance {
        static constexpr int InstanceLimit = 1023;

        engine::Ref<engine::Mesh> mesh;
        engine::Ref<engine::Material> material;
        std::vector<engine::Matrix4> matrices;  ///< In the world.

        Instance() = default;
        /// Starts with one copy, where `source` is.
        Instance(const engine::MeshRenderer& source, engine::Ref<engine::Material> drawnWith);

        static void Describe(engine::TypeBuilder<Instance>& type);

        bool isFull() const { return engine::CountOf(matrices) >= InstanceLimit; }
        /// False when it is full.
        bool AddTransform(const engine::Transform& placed);
    };

    engine::ShadowCasting shadowCastingMode = engine::ShadowCasting::Off;
    bool receiveShadows = false;
    std::vector<Instance> instances;
    std::vector<engine::Ref<engine::SceneObject>> sceneObjects;  ///< What the instances replace.
    std::string lastCached;                                      ///< A note of when they were made from those.

    static void Describe(engine::TypeBuilder<GPUInstancer>& type);

    void OnCreate() { ToggleSceneObjects(false); }
    void OnFrame() { Render(); }

    void ToggleSceneObjects(bool state);
    void Render();
};
