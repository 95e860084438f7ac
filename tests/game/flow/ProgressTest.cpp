/*
 * Checks what a run leaves on disk and how the settings act on sound, picture and render scale.
 * Tests change values through the saving code or through small scripted objects, then compare the
 * live value with OnDisk, which reads the preferences file afresh each time. The two can differ
 * for a while: an option waits for the timer, a scene load or the quit, whereas a lamp and its
 * trophies are written in the frame itself. The tests of the render scale feed GPU times in by
 * hand, and there the order of the steps matters.
 */
#include "FlowFixture.h"
#include "core/storage/ValueStore.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Application.h"
#include "engine/ui/TextLabel.h"
#include "game/flow/RenderScale.h"
#include "game/flow/TrophyManager.h"
#include "harness/Capture.h"

using namespace engine;
using namespace Trophies;

namespace {

class Progress : public FlowTest {
protected:
    /// The progress on disk of the trophy with this internal id.
    static std::int64_t StoredProgress(int id) {
        // The preference is itself JSON text inside the JSON file, hence a second parse. The
        // trophies must have been stored by then, while -1 tells of a list that has no such id.
        const Json stored = Json::Parse(OnDisk("Trophies"));
        for (const Json& record : stored.Find("_trophies")->Items()) {
            if (record.Find("_id")->Find("Internal")->AsInteger() == id) return record.Find("_progress")->AsInteger();
        }
        return -1;
    }

    // The object starts inactive, so its single action waits for Trigger. Both arguments go into
    // the JSON as they stand, so the name may hold no quotes and the action must be a whole
    // object.
    static std::string Scripted(const std::string& name, const std::string& action) {
        return R"({ "name": ")" + name + R"(", "active": false, "StateMachine": { "states": { "Act": { "actions": [)" +
               action + "] } } } }";
    }

    void Trigger(std::string_view name) {
        // Switching it off first makes a second Trigger a new start of the state machine; on an
        // object still active, switching on would change nothing.
        Find(name).SetActive(false);
        Find(name).SetActive(true);
        RunFrames(1);
    }
};

TEST_F(Progress, OnlyLevelsAreRecordedAndOnlyUpwards) {
    // Passes through the title first, because a development build records nothing for a run that
    // skips it.
    Start(0);
    RunFrames(1);
    // Scenes 1 and 2 are not recorded, going back to 4 keeps the 5, and 36, 38 and 39 are passed
    // over although they are higher. Level 35 still counts after them.
    for (const auto& [scene, saved] :
         {std::pair{1, 0}, {2, 0}, {3, 3}, {5, 5}, {4, 5}, {36, 5}, {38, 5}, {39, 5}, {35, 35}}) {
        EnterRoom(scene);
        EXPECT_EQ(SavingAndLoading::SavedLevel(), saved) << "after scene " << scene;
    }
}

TEST_F(Progress, ADeveloperWhoSkipsTheTitleRecordsNothing) {
    EnterRoom(9);
    EXPECT_EQ(SavingAndLoading::HasSaveGame(), !Application::IsDevBuild());
}

TEST_F(Progress, ASavedLevelThatIsNoSceneLoadsNothing) {
    EnterRoom(5);
    SavingAndLoading::SetSavedLevel(40);
    SavingAndLoading::GameLoad();
    RunFrames(1);
    // After the reset, loading asks for scene -1, which is reported as an error and leaves level 5
    // active. TookError expects that report.
    SavingAndLoading::ResetSave();
    SavingAndLoading::LoadScene();
    RunFrames(1);
    EXPECT_TRUE(TookError({"-1"}));
    EXPECT_EQ(Scenes::ActiveIndex(), 5);
}

TEST_F(Progress, ChangesReachTheDiskOnTheTimerAtASceneLoadAndAtQuitButNotInTheBackground) {
    EnterRoom(5);
    SavingAndLoading::SetBrightness(70);
    Application::SetPaused(true);
    Application::SetPaused(false);
    RunSeconds(29);
    // Going to the background and back has written nothing, and at 29 seconds the timer has not
    // either. Two seconds later the value is there, as 50, since 70 is beyond the range.
    EXPECT_EQ(OnDisk("Brightness"), "absent");
    RunSeconds(2);
    EXPECT_EQ(OnDisk("Brightness"), "50");

    SavingAndLoading::SetVibrationEnabled(false);
    EnterRoom(6);
    EXPECT_EQ(OnDisk("VibrationEnabled"), "0");

    SavingAndLoading::SetVibrationEnabled(true);
    SavingAndLoading::SetLanguage("fr");
    Quit();
    // True is the default, and a value back at its default is taken out of the file, not stored as
    // 1.
    EXPECT_EQ(OnDisk("VibrationEnabled"), "absent");
    EXPECT_EQ(OnDisk("Language"), "fr");
}

TEST_F(Progress, ValuesOfTheWrongShapeReadAsTheirDefaults) {
    Seed("SavedLevel", "seven");
    Seed("VolumeDamp", "loud");
    Seed("LampsFound", R"({ "_lamps": 3 })");
    Seed("Trophies", "[");
    EnterRoom(5, Scripted("Lamp", R"({ "type": "SwitchedALampOn" })"));
    EXPECT_FALSE(SavingAndLoading::HasSaveGame());
    EXPECT_EQ(SavingAndLoading::Volume, 100);
    Trigger("Lamp");
    // The lists that could not be read count as empty, so this lamp is the first.
    EXPECT_EQ(StoredProgress(1), 1);
}

TEST_F(Progress, ALampIsOnDiskWithItsTrophiesInTheFrameItIsLitAndCountsOnce) {
    const std::string lamp = Scripted("Lamp", R"({ "type": "SwitchedALampOn" })");
    const std::string post = R"({ "name": "Post", "children": [{ "name": "Foot" }, )" + lamp + "] }";
    EnterRoom(5, post);
    Trigger("Lamp");
    // One frame has run since the lamp was lit, far too little for the timer. The key begins with
    // the level, so the same lamp lit twice is one entry, and its namesake in level 6 is another.
    EXPECT_EQ(OnDisk("LampsFound"), R"({"_lamps":["5/1/Lamp"]})");
    EXPECT_EQ(StoredProgress(1), 1);
    EXPECT_EQ(StoredProgress(2), 1);

    Trigger("Lamp");
    EXPECT_EQ(StoredProgress(2), 1);

    EnterRoom(6, post);
    Trigger("Lamp");
    EXPECT_EQ(OnDisk("LampsFound"), R"({"_lamps":["5/1/Lamp","6/1/Lamp"]})");
    EXPECT_EQ(StoredProgress(2), 2);
}

TEST_F(Progress, TrophiesTakeTheirProgressFromTheSaveAndTheRestFromTheirAssets) {
    Seed("Trophies",
         R"({"_trophies":[{"_progressMax":9,"_progress":4,"_name":"Old","_id":{"Internal":1,"PS5":0,"PS4":0}},
                                      {"_progressMax":5,"_progress":2,"_name":"Gone","_id":{"Internal":99,"PS5":0,"PS4":0}}]})");
    EnterRoom(5, Scripted("Script", R"({ "type": "ScriptedTrophyProgression", "trophy": "trophies/worlds" })"));
    const auto& records = *SavingAndLoading::SavedTrophies().Value().Trophies();
    // Name and maximum come from the asset and only the 4 from the save, even though it exceeds
    // the maximum of 1. Id 99 keeps its record just as it was stored.
    EXPECT_EQ(records[0]->ToString(), "[First Light: 4/1]");
    EXPECT_EQ(records[1]->ToString(), "[Gone: 2/5]");

    TrophyAsset& worlds = Assets::Load<TrophyAsset>("trophies/worlds");
    const TrophyID id = worlds.ID();
    Trigger("Script");
    EXPECT_EQ(StoredProgress(id.Internal), 1);

    worlds.SetID({.Internal = 8});
    Trigger("Script");
    EXPECT_EQ(StoredProgress(id.Internal), 1);

    EXPECT_THROW(TrophyManager::AddProgress({}, 1).get(), Error);
    TrophyManager::AddProgress(worlds, 5);
    EXPECT_EQ(StoredProgress(id.Internal), 3);
    EXPECT_EQ(StoredProgress(99), 2);
}

TEST_F(Progress, TheVolumeIsHeardAndShownWithHalvesRoundedToEven) {
    Start(0);
    RunSeconds(4);
    const float full = Audio::Render(0.5f).Level();
    // The levels below are divided by this one, so silence here would make the ratios meaningless.
    ASSERT_GT(full, 0.001f);
    // The halves fall at 87.5, 62.5 and 37.5. Rounding to even gives 88, 62 and 38, where rounding
    // up would give 63 for the second.
    for (const auto& [damping, shown] : {std::pair{0.125f, 88}, {0.375f, 62}, {0.625f, 38}, {1.0f, 0}}) {
        SavingAndLoading::SetVolumeNormalized(1 - damping);
        EXPECT_EQ(SavingAndLoading::Volume, shown);
        EXPECT_NEAR(Audio::Render(0.5f).Level() / full, 1 - damping, 0.1f);
    }
}

TEST_F(Progress, BrightnessAndGammaShowInThePicture) {
    Seed("Brightness", "25");
    EnterRoom(5, R"({ "name": "Readout", "TextLabel": {} })");
    const float brightened = Luminance(Capture(*this).Mean());
    SavingAndLoading::SetBrightness(0);
    const float plain = Luminance(Capture(*this).Mean());
    EXPECT_NEAR(brightened / plain, 1.5f, 0.1f);

    for (int frame = 0; frame < 90; ++frame) {
        SavingAndLoading::ChangeGamma(-1, Find<TextLabel>("Readout"), false);
        RunFrames(1);
    }
    // Ninety calls with -1 leave the gamma at -10, not at -90.
    EXPECT_EQ(Find<TextLabel>("Readout").text, "-10");
    EXPECT_LT(Luminance(Capture(*this).Mean()), plain * 0.6f);
}

TEST_F(Progress, TheRenderScaleFallsAtOnceAndRisesAfterACalmSpell) {
    EnterRoom(5);
    DynamicResolution& control = Find<DynamicResolution>("Game Flow");
    control.Step({.gpuFrameTime = 40});
    // The budget is 31.25 ms, so 40 ms is 8.75 over it: 1 - 8.75 / 31.25 is a factor of 0.72, and
    // the buffer's scale lies halfway from there to 1, at 0.86.
    EXPECT_NEAR(Rendering::BufferScale(), 0.86f, 1e-4f);

    // The fall to 20 ms is worth 10 points, and each steady frame 3 of the 180.
    for (int frame = 0; frame < 57; ++frame) control.Step({.gpuFrameTime = 20});
    // 10 points and 56 steady frames of 3 make 178, just short of 180. The next frame makes 181,
    // and the scale rises in one go.
    EXPECT_NEAR(control.CurrentScaleFactor, 0.72f, 1e-4f);
    control.Step({.gpuFrameTime = 20});
    EXPECT_NEAR(control.CurrentScaleFactor, 0.72f + 0.119875f, 1e-4f);

    using Switch_Port::CameraSettingsUpdater;
    Find<CameraSettingsUpdater>("Game Flow").SetForceStaticResolutionScaling(true);
    // Asking for 1 moves the fixed scale by a single step of 0.05, from 0.65 to 0.7, and that
    // holds across the scene load.
    CameraSettingsUpdater::SetResolutionScale(1);
    EnterRoom(6);
    EXPECT_NEAR(Rendering::BufferScale(), 0.7f, 1e-4f);
    Find<CameraSettingsUpdater>("Game Flow").SetForceStaticResolutionScaling(false);
    EXPECT_EQ(Rendering::BufferScale(), 1);
    EXPECT_TRUE(Find<DynamicResolution>("Game Flow").IsEnabled());
}

TEST_F(Progress, AGpuTimeThatGrowsFasterThanTheHeadroomLowersTheScaleByItsGrowth) {
    EnterRoom(5);
    DynamicResolution& control = Find<DynamicResolution>("Game Flow");
    // Growth is measured against the frame before, so these two set the 20 ms from which the next
    // one grows.
    for (const float gpu : {20.0f, 20.0f}) control.Step({.gpuFrameTime = gpu});
    ASSERT_EQ(control.CurrentScaleFactor, 1);
    // Within the budget by 0.25 ms, but 11 ms slower than the frame before.
    control.Step({.gpuFrameTime = 31});
    EXPECT_NEAR(control.CurrentScaleFactor, 1 - 11 / 31.25f, 1e-4f);
    control.Step({.gpuFrameTime = 31});
    EXPECT_NEAR(control.CurrentScaleFactor, 1 - 11 / 31.25f, 1e-4f) << "a steady time within the budget lowers nothing";
}

TEST_F(Progress, TheFixedScaleStepsDownWhenAlreadyThereAndStopsAtOneStep) {
    using Switch_Port::CameraSettingsUpdater;
    ASSERT_EQ(CameraSettingsUpdater::ResolutionScale(), 0.65f);
    // A request for the value already set counts as one step down.
    CameraSettingsUpdater::SetResolutionScale(0.65f);
    EXPECT_NEAR(CameraSettingsUpdater::ResolutionScale(), 0.6f, 1e-5f);
    // Eleven steps lead from 0.6 to 0.05, and the other nine must not go below it.
    for (int step = 0; step < 20; ++step) CameraSettingsUpdater::SetResolutionScale(0);
    EXPECT_NEAR(CameraSettingsUpdater::ResolutionScale(), 0.05f, 1e-5f);
    CameraSettingsUpdater::SetResolutionScale(0.05f);
    EXPECT_NEAR(CameraSettingsUpdater::ResolutionScale(), 0.05f, 1e-5f);
}

}  // namespace
