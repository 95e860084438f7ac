#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Slider;
class SoundEmitter;
class Toggle;
}  // namespace engine

namespace Mobile {
class TouchControls;
}

class PauseMenu;

/// The settings as sliders and a toggle. The scene binds their events to these methods.
class OptionsTouchScreen : public engine::Component {
public:
    engine::Ref<PauseMenu> _pauseMenu;
    engine::Ref<engine::Slider> volSlider, brightSlider;
    engine::Ref<engine::Toggle> vibrationToggle;

    static void Describe(engine::TypeBuilder<OptionsTouchScreen>& type);

    void OnStart();

    void SetVolume();
    void SetBrightness();
    void ChangeVibration();
    /// Ends the pause and shows where to touch.
    void ShowTouchOverlay();

private:
    engine::Ref<Mobile::TouchControls> _touchControls;
};

/// The button that ends an intro early.
class SkipIntro : public engine::Component {
public:
    engine::Ref<engine::SoundEmitter> emitter;  ///< Plays the intro's sound.

    static void Describe(engine::TypeBuilder<SkipIntro>& type);

    void IntroSkipper();
};
