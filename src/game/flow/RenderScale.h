#pragma once

#include "engine/render/Rendering.h"
#include "engine/scene/Component.h"

/// Holds the frame rate by drawing the scene smaller: it gives way at once, and comes back only after a calm spell.
class DynamicResolution : public engine::Component {
public:
    static constexpr double DesiredFrameRate = 32;
    static constexpr double DesiredFrameTime = 1000 / DesiredFrameRate;  ///< Milliseconds, as are all times here.

    /// From 0, for half the window's width and height, to 1 for all of it.
    float CurrentScaleFactor = 1;
    bool CanUpdate = false, SystemEnabled = true, PlatformSupported = true;

    static void Describe(engine::TypeBuilder<DynamicResolution>& type);

    void OnStart() { CanUpdate = true; }
    void OnFrame() { Step(engine::Rendering::LatestTiming()); }
    void OnDestroy();

    /// One frame of the control.
    void Step(const engine::Rendering::FrameTiming& timing);
    void SetNewScale();
    void ResetScale();
    std::string UpdateDebugText() const { return {}; }

private:
    void TakeReading(const engine::Rendering::FrameTiming& timing);
    void Lower(double overshoot);
    void ConsiderRaising(double headroom);

    unsigned FrameCount = 0;
    double GPUFrameTime = 0, CPUFrameTime = 0, GPUTimeDelta = 0;
    unsigned ScaleRaiseCounter = 0;
};

namespace Switch_Port {

/// Sets the main camera up for slow hardware, and lets a fixed scale stand in for the `DynamicResolution` beside it.
/// That choice and its scale last for the run.
class CameraSettingsUpdater : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<CameraSettingsUpdater>& type);

    static float ResolutionScale() { return _resolutionScale; }
    /// Moves one step toward `scale`, and down if it is there already.
    static void SetResolutionScale(float scale);

    void OnStart();
    void OnFrame();

    bool ForceStaticResolutionScaling() const { return _forceStaticResolutionScaling; }
    void SetForceStaticResolutionScaling(bool force);
    void ToggleStaticResolution(bool isEnabled);

private:
    static inline bool _forceStaticResolutionScaling = false;
    static inline float _resolutionScale = 0.65f;
};

}  // namespace Switch_Port
