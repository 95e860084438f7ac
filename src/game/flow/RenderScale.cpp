/*
 * Sets the size of the render buffers, either from measured GPU time or from a fixed scale.
 * DynamicResolution takes a reading each frame and compares it with the 31.25 ms budget, then
 * lowers its factor at once or counts toward raising it; both ways end in SetNewScale.
 * CameraSettingsUpdater switches that component off while the fixed scale is forced and sets the
 * buffers itself each frame. Both write the same buffer scale, so only one should be active at a
 * time.
 */
#include "game/flow/RenderScale.h"

#include "engine/render/Camera.h"
#include "engine/render/PostProcess.h"
#include "engine/scene/SceneObject.h"

using namespace engine;

namespace {

// Reached after 18 frames of the big increment or 60 of the small one. Any lowering starts the
// count again.
constexpr unsigned ScaleRaiseCounterLimit = 180;
constexpr unsigned ScaleRaiseCounterSmallIncrement = 3, ScaleRaiseCounterBigIncrement = 10;

// Shares of the desired frame time.
constexpr double HeadroomThreshold = 0.06, DeltaThreshold = 0.035;
constexpr float ScaleHeadroomClampMin = 0.1f, ScaleHeadroomClampMax = 0.5f;

constexpr float ScaleIncreaseBasis = 0.035f, ScaleIncreaseSmallFactor = 0.5f, ScaleIncreaseBigFactor = 5;
constexpr float MinScaleFactor = 0.5f, MaxScaleFactor = 1;

constexpr float FixedScaleStep = 0.05f;

}  // namespace

void DynamicResolution::Describe(TypeBuilder<DynamicResolution>& type) {
    type.Field("CurrentScaleFactor", &DynamicResolution::CurrentScaleFactor).Range(0, 1);
    type.Field("SystemEnabled", &DynamicResolution::SystemEnabled);
    type.Field("PlatformSupported", &DynamicResolution::PlatformSupported);
}

void DynamicResolution::OnDestroy() {
    if (SystemEnabled) ResetScale();
}

void DynamicResolution::Step(const Rendering::FrameTiming& timing) {
    if (!SystemEnabled || !CanUpdate) return;
    if (FrameCount == 0) FrameCount = 1;  // Nothing of this scene has been drawn yet.
    else TakeReading(timing);

    const double headroom = DesiredFrameTime - GPUFrameTime;
    if (headroom < 0) Lower(-headroom);
    else if (GPUTimeDelta > headroom) Lower(GPUTimeDelta);
    else ConsiderRaising(headroom);
}

void DynamicResolution::TakeReading(const Rendering::FrameTiming& timing) {
    if (timing.completeTime < timing.presentTime) return;
    // The first reading has nothing to compare with; without this check its whole time would count
    // as growth. The difference must be taken before the old time is overwritten.
    if (GPUFrameTime != 0) GPUTimeDelta = timing.gpuFrameTime - GPUFrameTime;
    GPUFrameTime = timing.gpuFrameTime;
    CPUFrameTime = timing.cpuFrameTime;
}

void DynamicResolution::Lower(double overshoot) {
    ScaleRaiseCounter = 0;
    // At 37.5 ms the overshoot is 6.25 ms, a fifth of the budget, so a factor of 1 becomes 0.8 and
    // the buffer scale 0.9.
    CurrentScaleFactor -= static_cast<float>(overshoot / DesiredFrameTime);
    SetNewScale();
}

void DynamicResolution::ConsiderRaising(double headroom) {
    if (GPUTimeDelta < 0) {
        ScaleRaiseCounter += ScaleRaiseCounterBigIncrement;
    } else if (headroom > HeadroomThreshold * DesiredFrameTime && GPUTimeDelta < DeltaThreshold * DesiredFrameTime) {
        ScaleRaiseCounter += ScaleRaiseCounterSmallIncrement;
    }
    if (ScaleRaiseCounter < ScaleRaiseCounterLimit) return;

    ScaleRaiseCounter = 0;
    const auto spareShare = static_cast<float>(headroom / DesiredFrameTime);
    const float boldness = Math::InverseLerp(ScaleHeadroomClampMin, ScaleHeadroomClampMax, spareShare);
    // The more time to spare, the bigger the step: 9.375 ms is a share of 0.3 and a boldness of
    // 0.5, so the factor grows by 2.75 * 0.035, about 0.096.
    CurrentScaleFactor += Math::Lerp(ScaleIncreaseSmallFactor, ScaleIncreaseBigFactor, boldness) * ScaleIncreaseBasis;
    SetNewScale();
}

void DynamicResolution::SetNewScale() {
    // Lower and ConsiderRaising can both overstep the range, so it is restored here, before the
    // factor is used.
    CurrentScaleFactor = Math::Clamp01(CurrentScaleFactor);
    Rendering::SetBufferScale(Math::Lerp(MinScaleFactor, MaxScaleFactor, CurrentScaleFactor));
}

void DynamicResolution::ResetScale() {
    CurrentScaleFactor = 1;
    SetNewScale();
}

namespace Switch_Port {

void CameraSettingsUpdater::Describe(TypeBuilder<CameraSettingsUpdater>& type) {
    type.Property("ResolutionScale", &ResolutionScale, &SetResolutionScale);
    type.Property("ForceStaticResolutionScaling", &CameraSettingsUpdater::ForceStaticResolutionScaling,
                  &CameraSettingsUpdater::SetForceStaticResolutionScaling);
}

void CameraSettingsUpdater::SetResolutionScale(float scale) {
    // Only the direction of the wanted scale counts: asking for 1 from 0.65 gives 0.7. The buffers
    // follow in OnFrame, if the fixed scale is forced.
    const float step = _resolutionScale < scale ? FixedScaleStep : -FixedScaleStep;
    _resolutionScale = Math::Clamp(_resolutionScale + step, FixedScaleStep, 1);
}

void CameraSettingsUpdater::OnStart() {
    // The flag is static and may be set from an earlier scene, so the DynamicResolution beside
    // this new component has to be switched off again.
    if (_forceStaticResolutionScaling) ToggleStaticResolution(true);

    const Ref<Camera> camera = Camera::Main();
    if (!camera) return;
    camera->allowDynamicResolution = true;
    if (const auto volume = camera->GetComponent<PostProcessVolume>(); volume && volume->profile) {
        if (auto& bloom = volume->profile->bloom) bloom->fastMode = true;
    }
    if (const auto layer = camera->GetComponent<PostProcessLayer>()) {
        layer->antialiasing = PostProcessLayer::Antialiasing::None;
        layer->fastAntialiasing = true;
    }
}

void CameraSettingsUpdater::OnFrame() {
    if (_forceStaticResolutionScaling) Rendering::SetBufferScale(_resolutionScale);
}

void CameraSettingsUpdater::SetForceStaticResolutionScaling(bool force) {
    _forceStaticResolutionScaling = force;
    ToggleStaticResolution(force);
}

void CameraSettingsUpdater::ToggleStaticResolution(bool isEnabled) {
    if (const auto control = GetComponent<DynamicResolution>()) control->SetEnabled(!isEnabled);
    // DynamicResolution sets the buffers only when it changes its factor, so without this the
    // fixed scale would linger after being released.
    if (!isEnabled) Rendering::SetBufferScale(1);
}

}  // namespace Switch_Port
