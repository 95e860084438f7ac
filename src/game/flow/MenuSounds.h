#pragma once

#include "engine/scene/Component.h"

namespace engine {
class SoundEmitter;
}

/// The sounds that all menus share. In a scene without one the menus are silent.
class MenuSounds : public engine::Component {
public:
    engine::Ref<engine::SoundEmitter> navigation, confirm, decline, valueChange, open, close;

    static void Describe(engine::TypeBuilder<MenuSounds>& type);

    void OnStart() { inst = this; }

    static void Choice(bool accept) { Play(accept ? &MenuSounds::confirm : &MenuSounds::decline); }
    static void NavigationSound() { Play(&MenuSounds::navigation); }
    static void MenuSetActive(bool active) { Play(active ? &MenuSounds::open : &MenuSounds::close); }
    /// Ticks on a steady beat, however often it is called.
    static void ChangeSound();

private:
    static constexpr bool logIt = false;
    static constexpr float ChangeInterval = 0.1f;

    static void Play(engine::Ref<engine::SoundEmitter> MenuSounds::*sound);

    static inline engine::Ref<MenuSounds> inst;
    static inline float changeSoundTime = 0;
};
