/*
 * Fades the touch hints by writing the alpha of three pairs of images, a box and an icon for each
 * control. `ShowOverlay` starts a routine that fades in, waits and fades out, while `HideOverlay`
 * stops it and clears every pair. Both end in `ColorTransition`, which picks the pairs to write by
 * control type and by `IsTaught`. One handle holds the running routine, so a new request replaces
 * the old one instead of fading against it.
 */
#include "game/input/TouchControls.h"

#include "engine/assets/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace Mobile {
namespace {

constexpr float FadeSeconds = 1.5f, ShownSeconds = 5;
constexpr std::string_view SingingLesson = "002-HUB 1", FlyingLesson = "003-FUNGUS VAVAZA INTRO";

}  // namespace

void Describe(TypeBuilder<TouchControls::ControlType>& type) {
    using enum TouchControls::ControlType;
    type.Values({{"Movement", Movement}, {"Fly", Fly}, {"Sing", Sing}, {"All", All}});
}

void TouchControls::Describe(TypeBuilder<TouchControls>& type) {
    type.Field("_movementBox", &TouchControls::_movementBox);
    type.Field("_movementIcon", &TouchControls::_movementIcon);
    type.Field("_flyBox", &TouchControls::_flyBox);
    type.Field("_flyIcon", &TouchControls::_flyIcon);
    type.Field("_singBox", &TouchControls::_singBox);
    type.Field("_singIcon", &TouchControls::_singIcon);
    type.Field("showFly", &TouchControls::showFly);
    type.Field("showSing", &TouchControls::showSing);
    type.Property("SingVisible", &TouchControls::SingVisible, &TouchControls::SetSingVisible);
    type.Property("FlyVisible", &TouchControls::FlyVisible, &TouchControls::SetFlyVisible);
    type.Method("ShowOverlay", &TouchControls::ShowOverlay);
    type.Method("HideOverlay", &TouchControls::HideOverlay);
}

void TouchControls::OnStart() { ColorTransition(0, true, ControlType::All); }

void TouchControls::ShowOverlay(ControlType controlType) {
    StopRoutine(_overlayFadeRoutine);
    // 1.5 seconds in, 5 at full and 1.5 out, so about 8 seconds in all.
    _overlayFadeRoutine = StartRoutine(OverlayFade(1, FadeSeconds, ShownSeconds, controlType));
}

void TouchControls::HideOverlay() {
    // Stopped first, since the routine's next step would otherwise raise the alpha again.
    StopRoutine(_overlayFadeRoutine);
    ColorTransition(0, true, ControlType::All);
}

Routine TouchControls::OverlayFade(float targetAlpha, float fadeDuration, float waitTime, ControlType controlType) {
    co_await FadeToAlpha(targetAlpha, fadeDuration, controlType);
    co_await Seconds{waitTime};
    co_await FadeToAlpha(0, fadeDuration, controlType);
}

Routine TouchControls::FadeToAlpha(float targetAlpha, float duration, ControlType controlType) {
    const float startAlpha = _movementBox->color.a;
    // A duration of zero skips the loop, and with it the division, and goes straight to the
    // target.
    for (float elapsed = 0; elapsed < duration;) {
        elapsed += Time::Delta();
        ColorTransition(Math::Lerp(startAlpha, targetAlpha, elapsed / duration), false, controlType);
        co_await NextFrame();
    }
    // The last step rarely lands on the duration exactly, so the target is written once more as it
    // is.
    ColorTransition(targetAlpha, false, controlType);
}

void TouchControls::ColorTransition(float alpha, bool force, ControlType controlType) {
    const auto apply = [&](ControlType control, Ref<Image> box, Ref<Image> icon) {
        // `All` passes over a control that is not taught yet, unless forced, as when hiding. A
        // control asked for by name is written whether taught or not.
        const bool isMeant = controlType == ControlType::All ? force || IsTaught(control) : controlType == control;
        if (isMeant) box->color.a = icon->color.a = alpha;
    };
    apply(ControlType::Movement, _movementBox, _movementIcon);
    apply(ControlType::Fly, _flyBox, _flyIcon);
    apply(ControlType::Sing, _singBox, _singIcon);
}

// In the singing lesson the sing hint waits for `singVisible` and the fly hint is held back
// throughout. In the flying lesson only the fly hint waits, for `flyVisible`. In other scenes all
// count as taught.
bool TouchControls::IsTaught(ControlType control) const {
    const std::string& scene = Scenes::ActiveName();
    if (control == ControlType::Sing) return scene != SingingLesson || singVisible;
    if (control == ControlType::Fly) return scene != SingingLesson && (scene != FlyingLesson || flyVisible);
    return true;
}

}  // namespace Mobile
