/*
 * Sends keys and menu paths to the debug menu and measuring tools, then reads the effect back from
 * the engine as the active scene, a time or buffer scale, captured pixels, component state or log
 * lines. Tests built on GameDebugMenu need a dev build and begin in scene 0 after one frame; the
 * two GameTest aliases have no such condition. Many tests load a scene of their own first, because
 * a menu entry acts on what the current scene holds.
 */
#include "core/versioning/Version.h"
#include "devtools/monitor/MorvaneManager.h"
#include "engine/assets/Scenes.h"
#include "engine/input/InputPlayer.h"
#include "engine/platform/Application.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Rendering.h"
#include "engine/ui/LogConsole.h"
#include "engine/ui/TextLabel.h"
#include "game/debug/AutomaticProfiler.h"
#include "game/debug/DebugMenu.h"
#include "game/debug/DeviceTests.h"
#include "game/flow/SavingAndLoading.h"
#include "game/input/MappedConsts.h"
#include "game/scenery/WaysideSwarms.h"
#include "harness/Capture.h"
#include "harness/Devices.h"
#include "support/MenuFixture.h"

using namespace engine;
using namespace Kestrom;
using enum Menu::EventKey;

namespace {

class GameDebugMenu : public MenuTest {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp, so in other builds the menu is not started and googletest
        // leaves out the test body too.
        if (!Application::IsDevBuild()) GTEST_SKIP() << "the game's entries belong to the dev build";
        Start(0);
        RunFrames(1);
    }

    void Tap(KeyCode key) {
        Keyboard::Tap(key);
        RunFrames(2);
    }
};

using GameDebugMenuEntries = GameTest;

TEST_F(GameDebugMenuEntries, ComeWithTheDevBuildOrTheMetadataKeyInAnyCase) {
    // A row holds the dev build flag, the metadata key (null for none) and the wanted answer. The
    // key must match as a whole: "Debug_Menu" differs just in case and counts, "DEBUG_MENUS" has a
    // letter too many and does not.
    const std::tuple<bool, const char*, bool> rows[] = {{false, nullptr, false},
                                                        {false, "debug_menu", true},
                                                        {false, "Debug_Menu", true},
                                                        {false, "DEBUG_MENUS", false},
                                                        {true, nullptr, true}};
    auto& metadata = VelmoraCore::Versioning::Version::GetVersion()->metadata;
    for (const auto& [devBuild, key, wanted] : rows) {
        // The metadata belongs to the version object and outlives a row. Without the clearing,
        // "debug_menu" from an earlier row would still be there and turn the answer for
        // "DEBUG_MENUS" to true.
        metadata.Clear();
        if (key) metadata.Add(key, std::string("True"));
        EXPECT_EQ(DebugMenu::IsWanted(devBuild), wanted) << devBuild << " " << (key ? key : "no key");
    }
}

TEST_F(GameDebugMenu, TakesTheControlsWhileItShows) {
    const auto walking = [] { return InputPlayer::Find(0)->GetAxis(MappedConsts::Action::Move_Vertical); };
    LoadScene(3);
    // Pressed and not tapped, so W stays down through the whole test. The axis reads 0 while the
    // menu shows and returns to 1 after it closes, without a new key press.
    Keyboard::Press(KeyCode::W);
    Tap(KeyCode::F1);
    RunFrames(1);
    EXPECT_TRUE(DM::IsVisible());
    EXPECT_EQ(walking(), 0);

    Tap(KeyCode::RightArrow);
    EXPECT_EQ(DM::Container()->CurrentBranch().Name(), "Build Info");
    Tap(KeyCode::Delete);
    Tap(KeyCode::Backspace);
    RunFrames(1);
    EXPECT_FALSE(DM::IsVisible());
    EXPECT_EQ(walking(), 1);
}

TEST_F(GameDebugMenu, LoadsLevelsAndSetsThePace) {
    EXPECT_EQ(CountOf(Names("Levels")), Scenes::Count());
    Send("Levels/002-HUB 1");
    RunFrames(1);
    EXPECT_EQ(Scenes::ActiveIndex(), 2);

    // Each send moves the same entry on by one value and returns the new text. The last step leads
    // back to a scale of 1.
    for (auto [name, scale] : {std::pair{"Fast", 5}, {"Ludicrous", 9}, {"Normal", 1}}) {
        EXPECT_EQ(Send("Game Speed"), name);
        EXPECT_EQ(Time::Scale(), scale);
    }
    EXPECT_EQ(Send("Vsync target", Right, true), "2");
}

TEST_F(GameDebugMenu, FogStaysOffInLaterLevels) {
    LoadScene(3);
    Send("Profiling/Use Mobile Fog Material");
    EXPECT_EQ(Find<ParticleSystem>("Fog").SharedMaterial()->Name(), "fog_mobile");
    const auto oldSwitch = Item("Scene Objects/Fog");
    Send("Profiling/Enable Fog Particles");
    EXPECT_FALSE(Find("Fog").IsActive());

    LoadScene(4);
    // This item was made for the fog of the level before. Sending to it must leave the new level's
    // fog alone; if it switched that, the next line would read "True".
    oldSwitch->SendEvent({Menu::EventTag::Input, Right});
    EXPECT_EQ(Shown("Scene Objects/Fog"), "False");
    Send("Profiling/Enable Fog Particles");
    EXPECT_EQ(Shown("Scene Objects/Fog"), "True");
}

TEST_F(GameDebugMenu, RenderingSwitchesChangeThePicture) {
    LoadSceneFile("scenes/lit_clearing");
    // With time stopped nothing moves between two captures, so the pixels that differ come from
    // the switch.
    Time::SetScale(0);
    DM::Notice = nullptr;
    Picture before = Capture(*this);
    for (const char* path :
         {"Profiling/Post Processing/Chromatic Aberration", "Profiling/Post Processing/Bloom",
          "Profiling/Post Processing/Vignette", "Profiling/Post Processing/Color Grading", "Profiling/Disable shadows",
          "Profiling/Enable shadows", "Morvane/Memory", "Morvane/Memory Zone"}) {
        Send(path);
        const Picture after = Capture(*this);
        // The exchange compares with the previous picture and stores the new one in a single step,
        // so a switch is measured against the state its predecessor left. The order of the paths
        // therefore matters: enabling shadows changes the picture because they were disabled just
        // before.
        EXPECT_GT(after.CountDifferences(std::exchange(before, after)), 500) << path;
    }
}

TEST_F(GameDebugMenu, SwitchesWithoutTheirSubjectReadFalse) {
    LoadSceneText("[]");
    for (const char* path : {"Profiling/Force Static Resolution", "Profiling/Enable Occlusion Culling",
                             "Profiling/Post Processing/Bloom"}) {
        EXPECT_EQ(Send(path), "False") << path;
    }
}

TEST_F(GameDebugMenu, StartsAButterflyStreamOrSaysThatItFailed) {
    LoadSceneText("[]");
    Send("Cheats/Start Butterfly Stream");
    EXPECT_EQ(Notices().at(0), "FAILED ");

    // The first attempt found no stream in the empty scene and gave a notice. Now the prefab is
    // there, with a child copied 60 units further along z, and the same entry succeeds.
    LoadSceneText(R"([{ "prefab": "butterfly_stream", "children": [{ "copies": [[0, 0, 0], [0, 0, 60]] }] }])");
    RunFrames(1);
    Send("Cheats/Start Butterfly Stream");
    EXPECT_TRUE(SceneObject::FindComponent<ButterflyStream>()->IsFlying());
}

// The fake save has to come before the load, which goes to whatever level it stored. The reset at
// the end is checked and also leaves no save behind.
TEST_F(GameDebugMenu, SavingEntriesLeadToTheSavedLevel) {
    Send("Saving/Fake Save LastScene");
    Send("Saving/Load");
    RunFrames(1);
    EXPECT_EQ(Scenes::ActiveIndex(), SavingAndLoading::SavedLevel());
    EXPECT_TRUE(SavingAndLoading::HasSaveGame());
    Send("Saving/Reset Save");
    EXPECT_FALSE(SavingAndLoading::HasSaveGame());
}

TEST_F(GameDebugMenu, AStaticResolutionFollowsItsScale) {
    LoadScene(3);
    EXPECT_EQ(Send("Profiling/Force Static Resolution"), "True");
    RunFrames(2);
    // Read once the static resolution is in force, so that the later rise is due to the scale
    // entry alone.
    const float before = Rendering::BufferScale();
    Send("Profiling/Static Resolution Scale");
    RunFrames(1);
    EXPECT_GT(Rendering::BufferScale(), before);
}

TEST_F(GameDebugMenu, TheMonitorOutlivesTheFirstSceneAndCountsFrames) {
    Send("Morvane/FPS");
    LoadSceneText("[]");
    frameTime = 0.05f;
    RunSeconds(1.5f);
    // Frames of 0.05 s make 1 / 0.05 = 20 per second. The monitor was switched on before the scene
    // was replaced, so finding it here shows that it survived the load.
    EXPECT_TRUE(SceneObject::FindComponent<MorvaneManager>()->modules[0].text.starts_with("FPS             20.0\n"));
}

TEST_F(GameDebugMenu, TheConsoleKeepsTheLatestLines) {
    for (int i = 100; i < 200; ++i) Log::Info("line {}", i);
    EXPECT_NE(LogConsole::Text().find("line 199"), std::string::npos);
    EXPECT_EQ(LogConsole::Text().find("line 100"), std::string::npos);
}

using MeasuringTools = GameTest;

TEST_F(MeasuringTools, TheTourVisitsEachPlaceAndThenReports) {
    LoadSceneText(R"([{ "name": "Walker", "tag": "Player", "AutomaticProfiler": { "_configuration": {} } }])");
    auto& profiler = Find<AutomaticProfiler>("Walker");
    // Two stops name the same scene: one with places at x = 1 and x = 2, one with none.
    profiler._configuration->_sceneLocations = {{Scenes::ActiveName(), {{1, 0, 0}, {2, 0, 0}}},
                                                {Scenes::ActiveName(), {}}};
    profiler.StartProfiling();
    EXPECT_EQ(profiler.GetTransform().Position().x, 1);
    profiler.TeleportToNextLocation();
    EXPECT_EQ(profiler.GetTransform().Position().x, 2);
    profiler.profilerData = {"thirty frames"};
    // No place is left after x = 2 and the empty stop adds none, so this call ends the tour and
    // logs the data set above.
    profiler.TeleportToNextLocation();
    EXPECT_EQ(logLines.back(), "thirty frames");
}

TEST_F(MeasuringTools, TheBenchmarkTurnsOnceAndShowsTheAverage) {
    LoadSceneText(R"([{ "name": "Rig", "children": [{ "tag": "MainCamera", "Camera": {} }] },
                      { "name": "Result", "TextLabel": {}, "ShaderBenchmark": { "text": "." } }])");
    RunSeconds(8.75f);
    // The camera's parent is what turns, by about 90 degrees in 8.75 s. The average is read 12 s
    // later, from the label on the benchmark's own object.
    EXPECT_NEAR(Find("Rig").GetTransform().EulerAngles().y, 90, 1);
    RunSeconds(12);
    EXPECT_TRUE(Find<TextLabel>("Result").text.starts_with("Average FPS: 30"));
}

TEST_F(MeasuringTools, TheFlipbookPlaysOnce) {
    LoadSceneFile("workbench/tools");
    auto& renderer = Find<MeshRenderer>("Bulb");
    for (int press = 0; press < 2; ++press) {
        Keyboard::Tap(KeyCode::Alpha8);
        RunSeconds(1);
    }
    // Two seconds after the first press the frame is about 47. Had the second press restarted the
    // flipbook, it would be near half of that.
    EXPECT_NEAR(renderer.MaterialInstance().GetInt("Frame"), 47, 2);
    RunSeconds(15);
    // Long enough to run past the end: the frame stays at 380 and the renderer is switched off.
    EXPECT_EQ(renderer.MaterialInstance().GetInt("Frame"), 380);
    EXPECT_FALSE(renderer.IsEnabled());
}

}  // namespace
