#pragma once

#include "engine/math/Curve.h"
#include "engine/math/Noise.h"
#include "game/deformers/NoiseDeformerComponent.h"

namespace engine {
class InputPlayer;
}

namespace MeshShaping::Deformers {

/// Makes a mesh waver like a flame. On an object tagged "LightBulbFlame", singing inside its trigger fans it.
class NoiseDeformer : public NoiseDeformerComponent {
public:
    engine::Noise::Kind noiseType = engine::Noise::Kind::Value;
    engine::Noise::Interpolation interp = engine::Noise::Interpolation::Linear;
    float frequency = 1;
    int octaves = 2;
    float lacunarity = 2, gain = 0.5f;
    float finalGlobalMagnitude = 0;   ///< The strength that a force field's push gives it.
    float timeToStopDeformarion = 0;  ///< The strength that one step of stopping takes away.
    bool _stopDeformer = false;       ///< While set, it stops by a step each frame.
    engine::Curve easyIn;             ///< Over the time sung; it only shows in the log.
    float maxGlobalMagnitude = 0;     ///< Singing raises the strength this far.

    static void Describe(engine::TypeBuilder<NoiseDeformer>& type);

    void OnStart();
    void OnFrame() { StopStep(_stopDeformer); }
    void OnTriggerStay(engine::Collider& other);

    void PreModify() override;
    std::shared_ptr<Deformation> Snapshot() override;
    float GetFrequency() const override { return frequency; }

    /// Raises the strength a little, if it is below `targetMagnitude`.
    void StartDeformer(float targetMagnitude);
    /// One step of stopping as soon as it is started. Any component may run it.
    engine::Routine StopDeformer(bool stopDeformer);

private:
    struct Displacement;

    void StopStep(bool stop);
    bool PlayerIsSinging() const;

    engine::Noise noise{.seed = 1337};
    engine::Ref<engine::InputPlayer> player;
    float timer = 0;
    std::shared_ptr<Displacement> displacement;
};

}  // namespace MeshShaping::Deformers
