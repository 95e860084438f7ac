#pragma once

#include "engine/scene/SceneObject.h"

namespace engine {
class ParticleSystem;
class SoundEmitter;
}  // namespace engine

/// Shows what waits for its object that the object now holds. As it is switched on, a spark flies from it to the first
/// light of a `ProgressLights` that counts it, and bursts there: a player who has passed a hoop sees which gate it was
/// for; it follows the light if that moves. Its object is the one that the lights' conditions read, such as a hoop's
/// "Solved". `spark` is a particle system below it that leaves its trail in the world, and `arrival` sounds on it as
/// it ends; `burst`, another below it, goes off there.
class TallySpark : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> spark, burst;
    engine::Ref<engine::SoundEmitter> arrival;  ///< Optional.
    float speed = 120;                          ///< Units a second, on the way.
    float arc = 0.12f;                          ///< How high the way bows up, as a share of its length.

    static void Describe(engine::TypeBuilder<TallySpark>& type);

    void OnEnable();

private:
    engine::Routine Fly(engine::Ref<engine::Transform> light);
};
