#pragma once

#include "engine/scene/SceneObject.h"
#include "game/values/Variables.h"

namespace engine {
class InputPlayer;
class SoundEmitter;
}  // namespace engine

class PlayerController;

/// Feeds her speed to the movement sound, opens the song while she sings, and plays the sounds of her powers.
class PlayerSounds : public engine::Component {
public:
    float transitionSpeed = 0;  ///< How briskly the movement sound follows her speed.
    engine::Ref<Refactor::BoolVariable> areWeFlying;
    engine::Ref<engine::SoundEmitter> singSoundEmitter, moveSoundEmitter, snapLogicEventEmitter;
    engine::Ref<engine::SoundEmitter> staticNoiseEmitter, clickSoundOffEmitter, clickSoundOnEmitter;  ///< The magnet.

    static void Describe(engine::TypeBuilder<PlayerSounds>& type);

    void OnStart();
    void OnLateFrame();

    void PlayMagnetSound(bool active);
    void PlaySnapSound();

private:
    void UpdateMovementSound();
    bool IsSongHeard() const;

    engine::Ref<engine::InputPlayer> player;
    engine::Ref<PlayerController> controller;
    engine::Vector3 lastPos, smoothVelocity;
    float airLerp = 0;
    float groundSpeed = 0, airSpeed = 0;
};
