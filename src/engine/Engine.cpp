/*
 * Brings the engine's services up, drives them frame by frame and takes them down again. Run
 * measures how long each frame took and hands that length to RunFrame, which goes through input,
 * physics, callbacks, audio and rendering in a fixed order. Destruction and scene changes wait
 * until the end of the frame, so the steps before them work on one scene.
 */
#include "engine/Engine.h"

#include <chrono>
#include <random>
#include <thread>

#include "engine/animation/RegisterTypes.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/RegisterTypes.h"
#include "engine/assets/Scenes.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RegisterTypes.h"
#include "engine/camera/RegisterTypes.h"
#include "engine/input/Input.h"
#include "engine/input/InputService.h"
#include "engine/locale/RegisterTypes.h"
#include "engine/math/Random.h"
#include "engine/navigation/RegisterTypes.h"
#include "engine/physics/RegisterTypes.h"
#include "engine/physics/Simulation.h"
#include "engine/platform/Application.h"
#include "engine/platform/Memory.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/ThreadPool.h"
#include "engine/platform/Window.h"
#include "engine/render/Gizmos.h"
#include "engine/render/RegisterTypes.h"
#include "engine/render/Rendering.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/World.h"
#include "engine/scripting/RegisterTypes.h"
#include "engine/types/TypeRegistry.h"
#include "engine/ui/Gui.h"
#include "engine/ui/LogConsole.h"
#include "engine/ui/RegisterTypes.h"
#include "engine/ui/Ui.h"

namespace engine {
namespace {

/// The wall clock of a seeded run: noon on 1 January 2030.
constexpr std::int64_t SeededWallClock = 1'893'499'200'000;

std::int64_t SystemWallClock() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void RegisterEngineTypes() {
    TypeRegistry registry("Engine");
    RegisterKernelTypes(registry);
    RegisterPhysicsTypes(registry);
    RegisterNavigationTypes(registry);
    RegisterAnimationTypes(registry);
    RegisterAudioTypes(registry);
    RegisterRenderTypes(registry);
    RegisterScriptingTypes(registry);
    RegisterVirtualCameraTypes(registry);
    RegisterUiTypes(registry);
    RegisterLocaleTypes(registry);
}

/// A frame that is not drawn still makes every callback, so that drawing changes nothing in the game.
void Render(Engine::Drawing drawing) {
    // Toggled before the scene is drawn, so the change shows in the same frame.
    if (Input::GetKeyDown(KeyCode::F2)) Gizmos::SetShown(!Gizmos::IsShown());
    const bool isDrawn = drawing == Engine::Drawing::On;
    isDrawn ? Rendering::DrawScene() : Rendering::SkipScene();
    if (isDrawn) Ui::Draw();
    Gui::RunPass(isDrawn);
    isDrawn ? Rendering::Present() : Rendering::DiscardFrame();
}

}  // namespace

Engine::Engine(const EngineSettings& settings) {
    Memory::PrepareHeap();
    // Tests whether a seed is present, not its value, so a seed of 0 also gives a repeatable run.
    Time::Start(settings.seed ? SeededWallClock : SystemWallClock());
    Random::Global() = Random(settings.seed ? *settings.seed : std::random_device()());
    LogConsole::Start();
    RegisterEngineTypes();
    Simulation::Start();
    Audio::Start(settings.headless);
    Window::Open(settings.headless);
    InputService::Start(settings.headless);
    // Asks the window and not the settings, so this has to come after Window::Open.
    if (!Window::IsHeadless()) Scenes::OnLoaded([](int) { Rendering::WarmUp(); });
}

Engine::~Engine() {
    Application::Quit();
    // The quit callbacks run while the scene and the services still exist; the scene goes next,
    // and the services follow once no component is left to call them.
    World::Broadcast(Callback::ApplicationQuit);
    Lifecycle::DestroyScene(true);
    World::FinishDestruction();
    // Flushed after the quit callbacks and the destruction of the scene, so that preferences
    // changed there are saved too.
    if (Application::IsPlaying()) (void)Preferences::Flush();  // It has warned if it failed.
    ThreadPool::Stop();
    Audio::Stop();
    InputService::Stop();
    Simulation::Stop();
    Ui::Stop();
    AssetLibrary::FreeAll();
    Window::Close();
    LogConsole::Stop();
}

void Engine::Start(std::optional<int> firstScene) {
    Application::RunStartupHooks(Application::Phase::BeforeSplash);
    Application::RunStartupHooks(Application::Phase::BeforeFirstScene);
    if (firstScene) {
        Scenes::Load(*firstScene);
        // Load leaves a request that LoadRequested carries out. On failure the exception also
        // skips the AfterFirstScene hooks; without a first scene they do run.
        if (!Scenes::LoadRequested()) throw Error("the first scene could not be loaded");
    }
    Application::RunStartupHooks(Application::Phase::AfterFirstScene);
}

void Engine::RunFrame(double realSeconds, Drawing drawing) {
    Time::Advance(realSeconds);
    Rendering::BeginFrame();
    // Events come first, then the devices, then pointers and actions, so that input which arrived
    // before this frame reaches this frame's callbacks.
    Window::PumpEvents(InputService::HandleEvent);
    InputService::UpdateDevices();
    Ui::DispatchPointers();
    InputService::UpdateActions();

    ThreadPool::FinishJobs();
    World::StartNewComponents();
    RunPhysicsSteps();
    World::Broadcast(Callback::Frame);
    World::RunRoutines();

    // What has come alive during this frame takes part in the rest of it.
    World::StartNewComponents();
    // Follows the Frame callbacks and routines, so an animator parameter set there already counts
    // in this frame's pose.
    World::Broadcast(Callback::Animate);
    World::Broadcast(Callback::LateFrame);
    World::Broadcast(Callback::BeforeRender);
    Audio::Update();
    Render(drawing);

    World::FinishDestruction();
    Scenes::LoadRequested();
}

void Engine::RunPhysicsSteps() {
    Time::Clock& clock = Time::state;
    // Catches up in whole steps and leaves the rest for later frames: with a step of 0.02,
    // fixedNow at 0 and now at 0.05, it runs two steps and 0.01 remains. A short frame may run
    // none. The 1e-7 keeps rounding from delaying a step that is just due. FixedDelta must be
    // above zero, or the loop would not end.
    while (clock.fixedNow + Time::FixedDelta <= clock.now + 1e-7) {
        clock.fixedNow += Time::FixedDelta;
        clock.inFixedStep = true;
        Simulation::BeginStep();
        World::Broadcast(Callback::FixedStep);
        Simulation::Step();
        clock.inFixedStep = false;
        // Components created in one step are started before the next step begins, and outside the
        // fixed-step flag.
        World::StartNewComponents();
    }
    Simulation::Interpolate();
}

void Engine::Run() {
    using Clock = std::chrono::steady_clock;
    using Duration = std::chrono::duration<double>;

    Clock::time_point began = Clock::now();
    Clock::time_point due = began;
    // The first frame has no predecessor to measure, so it is given the length of one physics
    // step.
    double lastLength = Time::FixedDelta;
    while (!Application::IsQuitting()) {
        RunFrame(lastLength, Drawing::On);

        // Frames fall on a steady beat, but one that ran late is not made up for.
        if (const int rate = Application::TargetFrameRate(); rate > 0) {
            // At 50 frames a second, a frame due at 1.00 s puts the next at 1.02 s. If it is
            // already 1.05 s, the beat restarts from there instead of rushing several frames.
            due = std::max(due + std::chrono::duration_cast<Clock::duration>(Duration(1.0 / rate)), Clock::now());
            std::this_thread::sleep_until(due);
        }
        const Clock::time_point now = Clock::now();
        // Spans from the start of one frame to the start of the next, so the time slept is
        // included.
        lastLength = Duration(now - std::exchange(began, now)).count();
    }
}

}  // namespace engine
