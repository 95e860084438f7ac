/*
 * Runs two hand-started device trials, a frame-rate measurement and a flipbook, and describes the
 * fields of an on-screen log. The benchmark works from the time since the scene loaded and
 * disables itself when done. The flipbook prepares its texture at the start, waits for a key, and
 * then plays in a routine that keeps its position in the material's `Frame`.
 */
#include "game/debug/DeviceTests.h"

#include "core/text/NumberFormat.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"

using namespace engine;

namespace {

/// The only way that our cameras draw.
constexpr std::string_view RenderingPath = "Forward";

const PropertyId Frame("Frame");
constexpr int FlipbookLength = 380;
// At this rate the 380 frames last about 15.8 seconds.
constexpr float FlipbookFrameTime = 1.0f / 24;

}  // namespace

void ShaderBenchmark::Describe(TypeBuilder<ShaderBenchmark>& type) {
    type.Field("startDelay", &ShaderBenchmark::startDelay);
    type.Field("duration", &ShaderBenchmark::duration);
    type.Field("text", &ShaderBenchmark::text);
}

void ShaderBenchmark::OnStart() {
    m_camera = Camera::Main();
    // The parent is what turns, so the main camera must have one.
    m_cameraParent = m_camera->GetTransform().Parent();
}

void ShaderBenchmark::OnFrame() {
    const float elapsed = Time::SinceSceneLoad() - startDelay;
    if (elapsed < 0) return;
    // With the default duration of 15, 7.5 seconds after the delay gives 180 degrees.
    m_cameraParent->SetEulerAngles({0, Math::Ratio(elapsed, duration) * 360, 0});
    ++m_frameCount;
    if (elapsed <= duration) return;
    // Divides by the time that really passed, since the last frame lands a little beyond
    // `duration`: 903 frames in 15.05 seconds give 60.0.
    const std::string average = fmt::format("{:.1f}", m_frameCount / elapsed);
    text->text = fmt::format("Average FPS: {} ({})", VelmoraCore::Text::NumberFormat::Current().Localize(average),
                             RenderingPath);
    // Stops further frames, so the result is written once and stays on show.
    SetEnabled(false);
}

void BulbTest::Describe(TypeBuilder<BulbTest>& type) {
    type.Field("data", &BulbTest::data);
    type.Field("enableThis", &BulbTest::enableThis);
    type.Field("wait", &BulbTest::wait);
}

void BulbTest::OnStart() {
    std::vector<Color32> pixels(SheetWidth * SheetHeight);
    const std::size_t needed = pixels.size() * sizeof(Color32);
    // The sheet takes 2048 * 512 * 4 = 4194304 bytes. Shorter data would leave the copy
    // incomplete; anything longer is accepted and its tail ignored.
    if (data->text.size() < needed)
        return Log::Error("The flipbook needs {} bytes and has {}", needed, data->text.size());
    data->text.copy(reinterpret_cast<char*>(pixels.data()), needed);

    tex = Assets::Create<Texture>(*this);
    tex->Resize(SheetWidth, SheetHeight);
    tex->SetPixels(pixels);
    mR = GetComponent<MeshRenderer>();
    mat = mR->MaterialInstance();
    mat->SetMainTexture(*tex);
    mR->SetEnabled(false);
}

void BulbTest::OnFrame() {
    if (tested || !Input::GetKeyDown(KeyCode::Alpha8)) return;
    tested = true;
    enableThis->SetActive(true);
    StartRoutine(PlayFlipbook());
}

Routine BulbTest::PlayFlipbook() {
    mat->SetInt(Frame, 0);
    co_await Seconds{wait};
    mat->SetInt(Frame, 0);
    mR->SetEnabled(true);
    // `owed` carries the remainder over: at 60 frames a second the third frame brings it to 0.05,
    // which pays for one step and leaves about 0.008. At most one step is taken per rendered
    // frame, so a rate below 24 slows the playback and skips nothing.
    for (float owed = 0; mat->GetInt(Frame) < FlipbookLength;) {
        co_await NextFrame();
        owed += Time::Delta();
        if (owed < FlipbookFrameTime) continue;
        owed -= FlipbookFrameTime;
        mat->SetInt(Frame, mat->GetInt(Frame) + 1);
    }
    // Reached in the same frame that sets `Frame` to 380, so the last picture shown is 379.
    mR->SetEnabled(false);
}

void DebugScreenAsset::Describe(TypeBuilder<DebugScreenAsset>& type) {
    type.Field("enabled", &DebugScreenAsset::enabled);
    type.Field("showFrameRate", &DebugScreenAsset::showFrameRate);
}

void DebugScreen::Describe(TypeBuilder<DebugScreen>& type) {
    type.Field("m_canvas", &DebugScreen::m_canvas);
    type.Field("m_text", &DebugScreen::m_text);
    type.Field("m_config", &DebugScreen::m_config);
}
