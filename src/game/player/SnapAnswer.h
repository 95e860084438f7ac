#pragma once

#include "engine/scene/SceneObject.h"

namespace engine {
class ParticleSystem;
class SoundEmitter;
}  // namespace engine

/// Shows her what her snap met. A spark flies from her hand to a `SnapTarget` that takes it; where none does, a grey
/// puff falls from her hand with a dull tap: nothing is there. Targets within her reach that cannot take the snap yet
/// say so themselves.
class SnapAnswer : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> fizzle, spark;
    engine::Ref<engine::SoundEmitter> fizzleSound;
    float sparkSeconds = 0.22f;  ///< To reach the target.

    static void Describe(engine::TypeBuilder<SnapAnswer>& type);

    void OnEnable();
    void OnDisable();

private:
    void OnSnap(bool isButterflys);
    engine::Routine Fly(engine::Vector3 to);
};
