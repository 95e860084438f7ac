#pragma once

#include <vector>

#include "engine/math/Color.h"

/// The renderer as a service.
namespace engine::Rendering {

/// In milliseconds. The two moments count from start-up.
struct FrameTiming {
    double cpuFrameTime = 0;  ///< From the start of the frame until it began to be drawn.
    double gpuFrameTime = 0;  ///< From then until the picture was complete.
    double presentTime = 0;   ///< When the last drawing command had been given.
    double completeTime = 0;
};

struct Statistics {
    int drawCalls = 0, triangles = 0;
    int staticShadowUpdates = 0;
};

/// Of the last frame that was drawn; all zero before the first.
FrameTiming LatestTiming();
Statistics LatestStatistics();

/// The share of the window's width and height at which cameras that allow it draw.
float BufferScale();
/// Clamped to 0.05..1. It is cheap enough to change every frame.
void SetBufferScale(float scale);

// For the loop. Each frame is `BeginFrame`, and then either `DrawScene`, the overlay's shapes and `Present`, or
// `SkipScene` and `DiscardFrame`.

void BeginFrame();
void DrawScene();
void Present();
void SkipScene();
void DiscardFrame();
/// Compiles what the running renderers need, so that no frame of play has to.
void WarmUp();

/// The picture that a headless run last presented, bottom row first.
std::vector<Color32> ReadPicture();

}  // namespace engine::Rendering
