#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {
class Light;
class ParticleSystem;
class SoundEmitter;
}  // namespace engine

struct FireInfo {
    float r = 0;
    engine::Vector3 toPos;  ///< Straight out of the flame's axis to the place measured.
};

/// A fire that burns the swarm, shaped by the upright capsule collider on its object. As they burn, it flares and
/// crackles, so that a player sees why the swarm thins and scatters there.
class FireFuel : public engine::Component {
public:
    engine::Vector3 pos;
    float heat = 0;                             ///< Rises as butterflies burn, for scripts to show.
    engine::Ref<engine::SoundEmitter> burning;  ///< Optional; sounds as they burn, at most every `crackleGap`.
    engine::Ref<engine::Light> glow;            ///< Optional; its intensity flares by up to `flareGain` times.
    engine::Ref<engine::ParticleSystem> blaze;  ///< Optional; it emits up to `flareGain` times as fast.
    float flareGain = 2.5f;
    float flareSeconds = 0.6f;  ///< From a burn until the flare has died down.
    float crackleGap = 0.12f;

    static void Describe(engine::TypeBuilder<FireFuel>& type);

    void OnStart();
    void OnEnable();
    void OnFrame();
    void OnDisable();

    bool CloseToPlayer(engine::Vector3 playerPos) const;
    FireInfo CloseMeasure(engine::Vector3 point) const;
    void AddHeat();

private:
    engine::Vector3 l1, dir;  ///< The top of the core, and the way to its bottom.
    float radius = 0;
    float flare = 0;  ///< 1 as one burns, falling to 0.
    float sinceCrackle = 0;
    float glowIntensity = 0, blazeRate = 0;  ///< Without a flare.
};
