#pragma once

#include "engine/scene/SceneObject.h"
#include "game/scenery/ButterflyShapeSwarmy.h"
#include "game/swarm/InstancedDraw.h"

/// The base of the decorative swarms. It owns the butterflies and draws them all at once; a derived swarm says how
/// many there are and moves them.
class ButterflyShape : public engine::Component {
public:
    engine::Ref<engine::Mesh> particleMesh;
    engine::Ref<engine::Material> particleMat;  ///< Replaced at the start by a copy that holds this swarm's buffer.

    static void Describe(engine::TypeBuilder<ButterflyShape>& type);

    void OnStart();
    void OnLateFrame();

    /// The butterflies as they are drawn.
    std::span<const PosRotRand> Records() const { return posRotRands; }

protected:
    virtual int Layer() const { return engine::Layers::FromName("Default"); }
    /// Returns the number of butterflies, which do not exist yet. If it throws, the swarm switches itself off.
    virtual int Init() { return 128; }
    /// Moves `Swarmies` and fills `posRotRands`.
    virtual void UpdateSwarmies() {}

    int Count() const { return engine::CountOf(Swarmies); }

    std::vector<ButterflyShapeSwarmy> Swarmies;
    std::vector<PosRotRand> posRotRands;

private:
    void SetUp();

    std::optional<InstancedDraw> posRotRandBuffer;
};
