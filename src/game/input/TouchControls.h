#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Image;
}

namespace Mobile {

/// An overlay of three boxes that show where to touch in order to move, fly and sing.
class TouchControls : public engine::Component {
public:
    enum class ControlType { Movement, Fly, Sing, All };

    engine::Ref<engine::Image> _movementBox, _movementIcon;
    engine::Ref<engine::Image> _flyBox, _flyIcon;
    engine::Ref<engine::Image> _singBox, _singIcon;
    bool showFly = false, showSing = false;

    static void Describe(engine::TypeBuilder<TouchControls>& type);

    void OnStart();

    /// Fades in, stays a while and fades out.
    void ShowOverlay(ControlType controlType);
    /// Hides every box at once.
    void HideOverlay();

    // The first levels hold these hints back until their scripts have taught the power.
    bool SingVisible() const { return singVisible; }
    void SetSingVisible(bool visible) { singVisible = visible; }
    bool FlyVisible() const { return flyVisible; }
    void SetFlyVisible(bool visible) { flyVisible = visible; }

private:
    engine::Routine OverlayFade(float targetAlpha, float fadeDuration, float waitTime, ControlType controlType);
    engine::Routine FadeToAlpha(float targetAlpha, float duration, ControlType controlType);
    void ColorTransition(float alpha, bool force, ControlType controlType);
    bool IsTaught(ControlType control) const;

    engine::RoutineHandle _overlayFadeRoutine;
    bool singVisible = false, flyVisible = false;
};

void Describe(engine::TypeBuilder<TouchControls::ControlType>& type);

}  // namespace Mobile
