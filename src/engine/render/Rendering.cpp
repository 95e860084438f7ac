#include "engine/render/Rendering.h"

#include <algorithm>
#include <chrono>

#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Gizmos.h"
#include "engine/render/Overlay.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/Immediate.h"
#include "engine/render/passes/PostPass.h"
#include "engine/render/passes/ScenePass.h"
#include "engine/scene/World.h"

namespace engine::Rendering {
namespace {

constexpr float MinBufferScale = 0.05f;

struct Pipeline {
    ScenePass scene;
    PostPass post;
    gl::RenderTarget headlessWindow{GL_RGBA8};
};

float bufferScale = 1;
double frameBegan = 0, drawingBegan = 0;
FrameTiming latestTiming;
Statistics latestStatistics;
std::vector<Ref<Camera>> cameras;
/// Whether a scene load left materials to warm up, and whether a frame has been drawn since.
bool restToWarm = false, drawnSinceWarmUp = false;

/// Made on first use, so that a run which never draws never touches the driver.
Pipeline& GetPipeline() {
    static Pipeline pipeline;
    return pipeline;
}

/// These times are for measuring only, so they may come from the real clock even in a stepped run.
double Milliseconds() {
    using Clock = std::chrono::steady_clock;
    static const Clock::time_point start = Clock::now();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

Vector2Int WindowSize() { return {Screen::Width(), Screen::Height()}; }

GLuint WindowFramebuffer() {
    if (!Window::IsHeadless()) return 0;
    GetPipeline().headlessWindow.Resize(WindowSize());
    return GetPipeline().headlessWindow.Framebuffer();
}

Vector2Int DrawnSize(const Camera& camera) {
    const Vector2 size = Screen::Size() * (camera.allowDynamicResolution ? bufferScale : 1);
    return {Math::CeilToInt(size.x), Math::CeilToInt(size.y)};
}

/// A copy, since callbacks may switch cameras on and off.
void ListCameras() {
    cameras.clear();
    for (const Ref<Camera>& camera : Camera::Running()) {
        const auto later = [&](const Ref<Camera>& other) { return other->depth > camera->depth; };
        cameras.insert(std::find_if(cameras.begin(), cameras.end(), later), camera);
    }
}

void DrawCamera(Camera& camera, bool isFirst) {
    World::Guarded(&camera, [&] { GetPipeline().scene.Draw(camera, isFirst); });
    const gl::ImmediateScope scope;
    World::Broadcast(Callback::AfterRender, &camera);
    if (isFirst && Gizmos::IsShown()) Gizmos::RunPass();
}

void ClearWindow() {
    glBindFramebuffer(GL_FRAMEBUFFER, WindowFramebuffer());
    glViewport(0, 0, Screen::Width(), Screen::Height());
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

/// At `size` of the picture: below the full size they are first needed when frames are already late.
void WarmUpEffects(const Camera& camera, Vector2Int size) {
    Pipeline& pipeline = GetPipeline();
    glScissor(0, 0, 1, 1);
    glEnable(GL_SCISSOR_TEST);
    pipeline.post.Run(camera, pipeline.scene.Picture(), size, WindowFramebuffer());
    glDisable(GL_SCISSOR_TEST);
}

/// What the first frame after a scene load does not draw, warmed before the next frame draws anything.
void WarmUpRest() {
    GetPipeline().scene.Begin(WindowSize(), {1, 1});
    GetPipeline().scene.WarmUp(cameras, true);
    if (!cameras.empty()) WarmUpEffects(*cameras.front(), {1, 1});
}

void WarmUpOverlay() {
    glBindFramebuffer(GL_FRAMEBUFFER, WindowFramebuffer());
    const Rect offScreen{-9, -9, 1, 1};
    Overlay::DrawRect(offScreen, Color::White);
    Overlay::DrawImage(offScreen, Texture::White());
    Overlay::DrawRoundedRect(offScreen, 1, Color::White);
    Overlay::Flush();
}

}  // namespace

FrameTiming LatestTiming() { return latestTiming; }
Statistics LatestStatistics() { return latestStatistics; }

float BufferScale() { return bufferScale; }
void SetBufferScale(float scale) { bufferScale = scale > MinBufferScale ? Math::Min(scale, 1) : MinBufferScale; }

void BeginFrame() { frameBegan = Milliseconds(); }

void DrawScene() {
    drawingBegan = Milliseconds();
    gl::statistics = {};
    Pipeline& pipeline = GetPipeline();
    ListCameras();
    if (restToWarm && drawnSinceWarmUp) {
        restToWarm = false;
        WarmUpRest();
    }
    drawnSinceWarmUp = true;
    if (cameras.empty()) return ClearWindow();

    const Ref<Camera> first = cameras.front();
    const Vector2Int size = DrawnSize(*first);
    pipeline.scene.Begin(WindowSize(), size);
    for (const Ref<Camera>& camera : cameras) {
        if (camera) DrawCamera(*camera, camera == first);
    }
    if (first) pipeline.post.Run(*first, pipeline.scene.Picture(), size, WindowFramebuffer());
    else ClearWindow();
}

void Present() {
    Graphics::ClearQueue();
    Overlay::Flush();
    const double submitted = Milliseconds();
    // A software rasteriser's timer queries leave out most of its work; waiting for it measures all.
    glFinish();
    const double complete = Milliseconds();
    latestTiming = {drawingBegan - frameBegan, complete - drawingBegan, submitted, complete};
    latestStatistics = gl::statistics;
    Window::Swap();
}

void SkipScene() {
    ListCameras();
    for (const Ref<Camera>& camera : cameras) {
        if (camera) World::Broadcast(Callback::AfterRender, camera.Get());
    }
}

void DiscardFrame() {
    Graphics::ClearQueue();
    Overlay::Discard();
}

void WarmUp() {
    GetPipeline().scene.Begin(WindowSize(), {1, 1});
    ListCameras();
    GetPipeline().scene.WarmUp(cameras, false);
    if (!cameras.empty()) WarmUpEffects(*cameras.front(), WindowSize());
    WarmUpOverlay();
    restToWarm = true, drawnSinceWarmUp = false;
}

std::vector<Color32> ReadPicture() {
    std::vector<Color32> pixels(static_cast<std::size_t>(Screen::Width()) * Screen::Height());
    glBindFramebuffer(GL_FRAMEBUFFER, WindowFramebuffer());
    glReadPixels(0, 0, Screen::Width(), Screen::Height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    for (Color32& pixel : pixels) pixel.a = 255;
    return pixels;
}

}  // namespace engine::Rendering
