/*
 * Connects touch controls to the game's settings and scenes. The options page fills its sliders
 * and toggle from `SavingAndLoading` at the start, and its handlers send later changes back there.
 * A second component leaves the intro.
 */
#include "game/flow/TouchScreens.h"

#include "engine/assets/Scenes.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/ui/Controls.h"
#include "game/flow/PauseMenu.h"
#include "game/flow/SavingAndLoading.h"
#include "game/input/TouchControls.h"

using namespace engine;

void OptionsTouchScreen::Describe(TypeBuilder<OptionsTouchScreen>& type) {
    type.Field("_pauseMenu", &OptionsTouchScreen::_pauseMenu);
    type.Field("volSlider", &OptionsTouchScreen::volSlider);
    type.Field("brightSlider", &OptionsTouchScreen::brightSlider);
    type.Field("vibrationToggle", &OptionsTouchScreen::vibrationToggle);
    type.Method("SetVolume", &OptionsTouchScreen::SetVolume);
    type.Method("SetBrightness", &OptionsTouchScreen::SetBrightness);
    type.Method("ChangeVibration", &OptionsTouchScreen::ChangeVibration);
    type.Method("ShowTouchOverlay", &OptionsTouchScreen::ShowTouchOverlay);
}

void OptionsTouchScreen::OnStart() {
    _touchControls = SceneObject::FindComponent<Mobile::TouchControls>();
    // Filled without notifying, so that opening the page does not run the handlers, which would
    // store the values again and set off the vibration and its sound.
    brightSlider->SetValueWithoutNotify(static_cast<float>(SavingAndLoading::Brightness()));
    vibrationToggle->SetIsOnWithoutNotify(SavingAndLoading::VibrationEnabled());
    volSlider->SetValueWithoutNotify(1 - SavingAndLoading::VolumeDamp());
}

void OptionsTouchScreen::SetVolume() { SavingAndLoading::SetVolumeNormalized(volSlider->GetValue()); }

void OptionsTouchScreen::SetBrightness() {
    // Drops the fraction, so 12.9 becomes step 12.
    SavingAndLoading::SetBrightness(Math::TruncateToInt(brightSlider->GetValue()));
}

void OptionsTouchScreen::ChangeVibration() { SavingAndLoading::SetVibrationEnabled(vibrationToggle->IsOn()); }

void OptionsTouchScreen::ShowTouchOverlay() {
    // Without touch controls in the scene the request is ignored, and the pause menu stays as it
    // is.
    if (!_touchControls) return;
    _pauseMenu->Pause(false);
    _touchControls->ShowOverlay(Mobile::TouchControls::ControlType::All);
}

void SkipIntro::Describe(TypeBuilder<SkipIntro>& type) {
    type.Field("emitter", &SkipIntro::emitter);
    type.Method("IntroSkipper", &SkipIntro::IntroSkipper);
}

void SkipIntro::IntroSkipper() {
    // Relies on build order: the scene after the active one is what follows the intro.
    Scenes::Load(Scenes::ActiveIndex() + 1);
    if (emitter) emitter->Stop();
}
