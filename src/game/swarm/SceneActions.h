#pragma once

#include "engine/scene/Component.h"
#include "engine/scripting/StateAction.h"

namespace engine {
class PostProcessLayer;
class SoundEmitter;
}  // namespace engine

/// Sends "Clicked" when an input action is pressed, unless the player is a swarm.
class ButtonDown : public engine::StateAction {
public:
    std::string buttonName;

    static void Describe(engine::TypeBuilder<ButtonDown>& type);

    void OnFrame() override;
};

/// Keeps its state from finishing.
class DoNothing : public engine::StateAction {};

/// Sends a wave through the pipes, and then "Clicked".
class ShockWave : public engine::StateAction {
public:
    engine::Ref<engine::Transform> source;
    float amount = 0, rangeMulti = 1;  ///< The pipes' wave has no use for these.

    static void Describe(engine::TypeBuilder<ShockWave>& type);

    void OnEnter() override;
};

class PlaySoundEvent : public engine::StateAction {
public:
    engine::Ref<engine::SoundEmitter> emitter;

    static void Describe(engine::TypeBuilder<PlaySoundEvent>& type);

    void OnEnter() override;
};

/// For a camera under inspection: C switches its post-processing, and X its field of view.
class TogglePostFX : public engine::Component {
public:
    void OnStart();
    void OnFrame();

private:
    engine::Ref<engine::PostProcessLayer> fx;
    engine::Ref<engine::Camera> cam;
};
