#pragma once

#include "engine/assets/Asset.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

// Small tools to drop into a scene while trying the game on a device.

namespace engine {
class Camera;
class Canvas;
class Material;
class MeshRenderer;
class TextLabel;
class Texture;
}  // namespace engine

/// Turns the main camera's parent once around, and then shows the frame rate of that turn.
class ShaderBenchmark : public engine::Component {
public:
    int startDelay = 5, duration = 15;  ///< Seconds.
    engine::Ref<engine::TextLabel> text;

    static void Describe(engine::TypeBuilder<ShaderBenchmark>& type);

    void OnStart();
    void OnFrame();

private:
    int m_frameCount = 0;
    engine::Ref<engine::Camera> m_camera;
    engine::Ref<engine::Transform> m_cameraParent;
};

/// Plays a sheet of pre-rendered frames on this object's mesh, once, when 8 is pressed. The material's shader picks
/// the frame by its "Frame".
class BulbTest : public engine::Component {
public:
    static constexpr int SheetWidth = 2048, SheetHeight = 512;

    engine::Ref<engine::TextAsset> data;  ///< The sheet's pixels: a byte each of red, green, blue and alpha.
    engine::Ref<engine::SceneObject> enableThis;
    float wait = 0;  ///< Seconds from the key to the first frame.

    static void Describe(engine::TypeBuilder<BulbTest>& type);

    void OnStart();
    void OnFrame();

private:
    engine::Routine PlayFlipbook();

    engine::Ref<engine::Texture> tex;
    engine::Ref<engine::MeshRenderer> mR;
    engine::Ref<engine::Material> mat;
    bool tested = false;
};

class DebugScreenAsset : public engine::Asset {
public:
    bool enabled = false;
    bool showFrameRate = true;

    static void Describe(engine::TypeBuilder<DebugScreenAsset>& type);
};

/// An on-screen log that is switched off: calls to it may stay in the code and cost nothing.
/// `engine::LogConsole` shows the real log.
class DebugScreen : public engine::Component {
public:
    static inline engine::Ref<DebugScreen> m_instance;
    static inline bool m_isSetup = false;

    std::string m_messages;
    engine::Ref<engine::Canvas> m_canvas;
    engine::Ref<engine::TextLabel> m_text;
    engine::Ref<DebugScreenAsset> m_config;

    static void Describe(engine::TypeBuilder<DebugScreen>& type);

    static void Log(std::string_view) {}
    static void Log(bool) {}
    static void Log(int) {}
    static void Log(float) {}
    static void Log(double) {}
    static void Log(engine::Vector2) {}
    static void Log(engine::Vector3) {}
    static void Log(const engine::Object&) {}
};
