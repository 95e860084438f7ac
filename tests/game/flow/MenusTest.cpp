/*
 * Drives the title screen, the pause menu and the hints in a level by simulated keys, pad and
 * touch, and judges them by the active scene, the menu's state, the marks shown and the stored
 * preferences. A test comes in through the title, which is scene 0, or through EnterRoom, whose
 * build index matters because the menus treat levels differently by it. The helpers let the menu
 * settle after each input, so a test about presses close together taps the keys and runs the
 * frames itself. Anything seeded has to be there before the first scene starts.
 */
#include "FlowFixture.h"
#include "engine/audio/Audio.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Fader.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/flow/PauseMenu.h"
#include "game/flow/TitleScreen.h"
#include "harness/Allocations.h"
#include "harness/Devices.h"

using namespace engine;
using enum KeyCode;
using State = TitleScreen::TitleState;

namespace {

class Menus : public FlowTest {
protected:
    /// Longer than a menu waits after a change.
    void Settle() { RunSeconds(0.3f); }

    void OpenTitle() {
        // The index is negative until a first scene has been started. Later calls in the same test
        // load scene 0 again, so a loop can open a fresh title for each of its rows.
        if (Scenes::ActiveIndex() < 0) Start(0);
        else LoadScene(0);
        Settle();
    }

    // Each key gets its own wait, so that the next one meets a menu that has finished its last
    // change.
    void Type(std::initializer_list<KeyCode> keys) {
        for (const KeyCode key : keys) {
            Keyboard::Tap(key);
            Settle();
        }
    }

    void Hold(KeyCode key, float seconds) {
        Keyboard::Press(key);
        RunSeconds(seconds);
        Keyboard::Release(key);
        Settle();
    }

    /// Taps that share of the way along the first control at or below the object.
    void Touch(std::string_view name, float share = 0.5f) {
        // The point is reckoned in the control's own rectangle and only then turned into screen
        // coordinates, so the share holds wherever the layout puts the control: 0.25 on the volume
        // slider makes the volume 25.
        const Placement place =
            Find(name).GetComponentInChildren<Control>()->GetComponent<RectTransform>()->GetPlacement();
        Finger().Tap(place.ToScreen({place.rect.x + place.rect.width * share, place.rect.Center().y}));
        Settle();
    }

    static TitleScreen& Title() { return Find<TitleScreen>("Title"); }
    // Reads whether the marker is meant to show, not how far it has faded. The entry needs a child
    // named Marker that has a Fader, as neither lookup is checked.
    static bool IsMarked(std::string_view entry) {
        return Find(entry).GetTransform().Find("Marker")->GetComponent<Fader>()->shown;
    }
    // Waits for the scene instead of checking it once, since a change of scene can come well after
    // the input that asked for it. False means that the limit ran out first.
    bool Reaches(int scene) {
        return RunUntil([&] { return Scenes::ActiveIndex() == scene; }, 4);
    }
};

TEST_F(Menus, ANewPlayerReachesTheIntroByKeyboardThroughTheGammaScreen) {
    OpenTitle();
    Type({Return, Return, RightArrow, Return, Return, Return, RightArrow, Return, Return});
    RunSeconds(2);
    // Two seconds after the last key the title is still the active scene: the level follows the
    // answer only after a delay.
    EXPECT_EQ(Scenes::ActiveIndex(), 0);
    EXPECT_TRUE(Reaches(1));
    EXPECT_EQ(OnDisk("Gamma"), "1");
}

// The highlight is the answer that Return would take, and a click takes the answer clicked: so a click shows it too.
TEST_F(Menus, TheGammaQuestionHighlightsTheAnswerThatIsTakenByKeyOrClick) {
    const auto marks = [](std::string_view answer, std::string_view other) {
        return IsMarked(answer) && !IsMarked(other);
    };
    OpenTitle();
    Type({Return, Return, Return, RightArrow});
    EXPECT_TRUE(marks("Begin", "Adjust Again"));
    Touch("Adjust Again");
    EXPECT_TRUE(Find("Adjusting").IsActive());
    Type({Return});
    EXPECT_TRUE(marks("Adjust Again", "Begin")) << "the answer clicked last";

    // The mark has to stand on the other answer before the click, or the click would have nothing
    // to move.
    Type({LeftArrow});
    Touch("Begin");
    EXPECT_TRUE(marks("Begin", "Adjust Again"));
    // Begin has been taken by now, so neither the keys nor a click on the other answer may move
    // the mark or stop the level from loading.
    Type({LeftArrow, Return});
    Touch("Adjust Again");
    EXPECT_TRUE(marks("Begin", "Adjust Again")) << "after the answer is taken";
    EXPECT_TRUE(Reaches(1));
}

TEST_F(Menus, ContinueLeadsByPadToTheHubOfTheSavedLevel) {
    VirtualPad pad;
    // Two rows stand at the ends of each hub's range: 3 to 7 lead to 36, 8 to 14 to 37, and 15 to
    // 34 to 38. Level 35 leads to itself.
    for (const auto& [saved, scene] : {std::pair{3, 36}, {7, 36}, {8, 37}, {14, 37}, {15, 38}, {34, 38}, {35, 35}}) {
        OpenTitle();
        // The level is set with the title already open, so Continue has to go by the save as it is
        // when pressed. The first press below leaves the opening page and the second takes
        // Continue.
        SavingAndLoading::SetSavedLevel(saved);
        for (int press = 0; press < 2; ++press) {
            pad.Tap(PadButton::A);
            Settle();
        }
        EXPECT_TRUE(Reaches(scene)) << "saved level " << saved;
    }
}

// A held direction waits after each change, but a press counts at once: the first Enter in the title's first frame,
// and presses a frame apart.
TEST_F(Menus, EveryPressCountsOnceAndAtOnce) {
    const auto typeQuickly = [&](std::initializer_list<KeyCode> keys) {
        for (const KeyCode key : keys) {
            Keyboard::Tap(key);
            RunFrames(1);
        }
    };
    // OpenTitle would settle first and let the title's first frame go by, which is the one that
    // the first Return has to meet.
    Start(0);
    typeQuickly({Return, DownArrow, Return});
    EXPECT_EQ(Title().state, State::Options);

    EnterRoom(4);
    Settle();
    Type({Escape});
    typeQuickly({DownArrow, DownArrow, Return});
    EXPECT_TRUE(Find("Controls Picture").IsActive()) << "two steps down";
    // Vibration is the entry after Show Controls, so a step down counted twice would have made
    // Return switch it off.
    EXPECT_TRUE(SavingAndLoading::VibrationEnabled());
}

// A press that the window's own events bring in an odd shape counts too: one in the frame in which the window loses the
// focus, and a first press that SDL calls a repeat, as it may where it held the key before the window had it.
TEST_F(Menus, APressCountsWhateverShapeTheWindowGivesIt) {
    const struct {
        const char* shape;
        std::function<void(KeyCode)> press;
    } rows[] = {
        {"a press as the focus goes",
         [](KeyCode key) {
             // No frame is run between these calls, so the press, the loss of the focus and the
             // release all fall within one frame.
             Keyboard::Press(key), SetWindowFocus(false), SetWindowFocus(true), Keyboard::Release(key);
         }},
        {"a repeat", [](KeyCode key) { Keyboard::Repeat(key), Keyboard::Release(key); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.shape);
        OpenTitle();
        row.press(Return);
        Settle();
        EXPECT_EQ(Title().state, State::NoSave);
        row.press(DownArrow);
        Settle();
        EXPECT_EQ(Title().selection, 1);
    }
}

TEST_F(Menus, ASavedGameIsLostOnlyByTheAnswerThatSaysSo) {
    Seed("SavedLevel", "9");
    OpenTitle();
    // With a save the list begins with Continue, so one step down is New Game. Without a save the
    // same step leads to Options.
    Type({Return, DownArrow, Return});
    EXPECT_TRUE(IsMarked("Keep"));
    Type({Return});
    // Return on Keep went back to the list with the save untouched, so the question can be asked
    // again, this time by touch.
    Touch("New Game");
    EXPECT_EQ(Title().state, State::WannaRestart);
    EXPECT_EQ(SavingAndLoading::SavedLevel(), 9);

    Type({RightArrow});
    EXPECT_TRUE(IsMarked("Restart") && !IsMarked("Keep"));
    Type({Return});
    EXPECT_FALSE(SavingAndLoading::HasSaveGame());
    EXPECT_TRUE(Find("Gamma Screen").IsActive());
}

TEST_F(Menus, KeysChangeTheOptionsAndTheSceneShowsThem) {
    OpenTitle();
    Type({Return, DownArrow, Return, DownArrow});
    Hold(LeftArrow, 1);
    EXPECT_NEAR(SavingAndLoading::Volume, 65, 2);
    EXPECT_NEAR(Find<Slider>("Volume Slider").GetValue(), 0.65f, 0.02f);
    // The volume fell by about 35 in that second but the sound started only about 10 times, so a
    // held key does not sound for every point.
    EXPECT_NEAR(Audio::StartedCount("menu/value_change"), 10, 1);

    Type({DownArrow});
    Hold(RightArrow, 1);
    EXPECT_EQ(SavingAndLoading::Brightness(), 15);  // A step every second frame.

    Type({DownArrow, LeftArrow});
    EXPECT_FALSE(Find<Toggle>("Vibration Toggle").IsOn());

    // Down runs on into the second column, and stops at the end of it.
    Type({DownArrow, Return, DownArrow, DownArrow, DownArrow, DownArrow, DownArrow, DownArrow, UpArrow});
    // The steps down that are left over are spent on the last entry, so the one step up lands on
    // the entry before it. A list that wrapped round would end elsewhere.
    EXPECT_TRUE(IsMarked("4 简体中文"));
    Type({Return});
    RunSeconds(0.5f);
    EXPECT_EQ(Find<TextLabel>("Back").text, "返回");
    EXPECT_EQ(Title().state, State::Options);
    Type({Escape, Escape});
    EXPECT_EQ(Title().state, State::PressA);
    // A title at rest may not allocate at all: a text built anew in each frame would fail here.
    EXPECT_EQ(AllocationsIn([&] { RunFrames(5); }), 0u);
}

TEST_F(Menus, TheOptionsPageReachesTheButtonOfTheControlsByPadAndKeys) {
    VirtualPad pad;
    const auto tapPad = [&](PadButton button) {
        pad.Tap(button);
        Settle();
    };
    const auto pageMarks = [] {
        const Ref<SceneObject> marker = Find("Show Controls").GetTransform().Find("Marker")->Owner();
        // This marker has its own set of faders, and the row counts as marked only when all of
        // them are shown. IsMarked would ask just one.
        return std::ranges::all_of(marker->GetComponents<Fader>(), &Fader::shown);
    };
    OpenTitle();
    Type({Return, DownArrow, Return});
    // Language is the fourth step down, so six are enough to go past it to the button.
    for (int row = 0; row < 6; ++row) tapPad(PadButton::DPadDown);
    EXPECT_TRUE(pageMarks() && !IsMarked("Language"));
    tapPad(PadButton::A);
    EXPECT_TRUE(Find("Controls Picture").IsActive());
    Type({Return});
    EXPECT_FALSE(Find("Controls Picture").IsActive());

    Type({UpArrow});
    EXPECT_TRUE(IsMarked("Language") && !pageMarks());
    // Leaving from the last row must not leave the main page marked.
    Type({DownArrow, Escape});
    EXPECT_EQ(Title().state, State::NoSave);
    EXPECT_FALSE(pageMarks());
}

TEST_F(Menus, TheWholeTitleWorksByTouch) {
    Seed("VolumeDamp", "0.4");
    Seed("Language", "fr");
    OpenTitle();
    Finger().Tap({900, 600});
    Settle();
    Touch("Options");
    EXPECT_EQ(Find<TextLabel>("Back").text, "Retour");
    // The preference holds the damping, not the volume: 1 - 0.4 is 0.6.
    EXPECT_FLOAT_EQ(Find<Slider>("Volume Slider").GetValue(), 0.6f);

    Touch("Volume Slider", 0.25f);
    // The slider spans 0 to 50, so this touch falls on 12.9. The 12 expected below shows that the
    // fraction is cut off, not rounded.
    Touch("Brightness Slider", 12.9f / 50);
    Touch("Vibration Toggle");
    Touch("Language");
    Touch("3 ESPAÑOL");
    Settle();
    EXPECT_EQ(SavingAndLoading::Volume, 25);
    EXPECT_EQ(SavingAndLoading::Brightness(), 12);
    EXPECT_FALSE(SavingAndLoading::VibrationEnabled());
    EXPECT_EQ(Localization::Selected().code, "es");

    // The touches follow the way out of the options: back to the list, to the gamma screen, one
    // step darker, on to the question, and into the level. The one step is the -1 found on disk.
    for (const char* button : {"Back", "New Game", "Darker", "Done", "Begin"}) Touch(button);
    EXPECT_TRUE(Reaches(1));
    EXPECT_EQ(OnDisk("Gamma"), "-1");
}

TEST_F(Menus, TheCreditsReturnToATitleThatOffersTheConcert) {
    Seed("SavedLevel", "35");
    Start(39);
    Type({Escape});
    EXPECT_FALSE(PauseMenu::Paused);
    ASSERT_TRUE(RunUntil([] { return Scenes::ActiveIndex() == 0; }, 60));
    EXPECT_EQ(OnDisk("WatchedCredits"), "1");

    Settle();
    Type({Return});
    EXPECT_FALSE(Find("Continue").IsActive());
    Touch("Concert");
    EXPECT_EQ(Scenes::ActiveName(), "035-CONCERT");
}

TEST_F(Menus, ThePauseOutlastsItsMenuByOneFrameAndYieldsToABlock) {
    EnterRoom(5, R"({ "name": "Cutscene", "active": false,
                      "StateMachine": { "states": { "Block": { "actions": [{ "type": "BlockPause", "blockit": true }] } } } })");
    Type({Escape});
    EXPECT_FALSE(PauseMenu::Paused) << "too soon after the start";

    Type({Escape});
    // Tapped without settling, to look at single frames. Paused is still true in the frame that
    // closes the menu, so other code that reads the same Escape there finds the game paused, and
    // it is false one frame later.
    Keyboard::Tap(Escape);
    RunFrames(1);
    EXPECT_TRUE(PauseMenu::Paused);
    RunFrames(1);
    EXPECT_FALSE(PauseMenu::Paused);

    Settle();
    Type({Escape});
    // The block arrives while the menu is open, and the Escape after it must not leave the game
    // paused.
    Find("Cutscene").SetActive(true);
    Settle();
    Type({Escape});
    EXPECT_FALSE(PauseMenu::Paused);

    // The flag belongs to the class and not to one menu, so it would outlive the cutscene's level
    // if the next one did not start with it cleared.
    EnterRoom(6);
    EXPECT_FALSE(PauseMenu::PausingIsBlocked);
}

TEST_F(Menus, ThePauseMenuSkipsTheControlsUntilTheyAreTaughtAndReturnsToTheTitle) {
    EnterRoom(3);
    // An Escape right after a level starts is ignored, so the level needs this wait before its
    // menu can be opened.
    Settle();
    Type({Escape, DownArrow, DownArrow});
    EXPECT_TRUE(IsMarked("Vibration"));
    Type({UpArrow});
    EXPECT_TRUE(IsMarked("Brightness"));

    EnterRoom(4);
    Settle();
    // The same two steps down that reached Vibration in level 3 stop one entry earlier here, at
    // Show Controls.
    Type({Escape, DownArrow, DownArrow, Return});
    EXPECT_TRUE(IsMarked("Show Controls") && Find("Controls Picture").IsActive());
    Type({DownArrow, DownArrow, Return, Return});
    EXPECT_TRUE(PauseMenu::Paused);
    Type({DownArrow, DownArrow, DownArrow, DownArrow, Return, RightArrow, Return});
    EXPECT_EQ(Scenes::ActiveIndex(), 0);
    EXPECT_FALSE(PauseMenu::Paused);
}

TEST_F(Menus, TouchPausesResumesAndSkipsAnIntro) {
    EnterRoom(38, R"({ "prefab": "skip_intro" })");
    Finger().Tap({600, 400});
    Settle();
    Touch("Pause Button");
    EXPECT_TRUE(PauseMenu::Paused);
    Touch("Resume");
    EXPECT_FALSE(PauseMenu::Paused);
    // The touch on Resume must end only the pause. Had it skipped the intro as well, the scene
    // would be 39 already.
    EXPECT_EQ(Scenes::ActiveIndex(), 38);
    Touch("Skip");
    EXPECT_EQ(Scenes::ActiveIndex(), 39);
}

TEST_F(Menus, TheTouchHintsEndThePauseAndGoWithTheNextOne) {
    EnterRoom(5, R"({ "name": "Box", "Image": {}, "TouchControls": { "_movementBox": ".", "_movementIcon": ".",
                      "_flyBox": ".", "_flyIcon": ".", "_singBox": ".", "_singIcon": "." } })");
    Finger().Tap({600, 400});
    Settle();
    Touch("Pause Button");
    Touch("Touch Hints");
    RunSeconds(2);
    EXPECT_FALSE(PauseMenu::Paused);
    EXPECT_EQ(Find<Image>("Box").color.a, 1);
    Touch("Pause Button");
    EXPECT_EQ(Find<Image>("Box").color.a, 0);
}

TEST_F(Menus, SelectSkipsAnIntroButNotWhenItLeavesThePauseMenu) {
    EnterRoom(1, R"({ "prefab": "skip_intro" })");
    RunSeconds(2);
    Type({Escape, DownArrow, DownArrow, DownArrow, Return, RightArrow, Return});
    // The Return that confirms leaving is also the key that skips an intro. Scene 0 shows that it
    // did not count for both, while in scene 38 below Return alone leads on to 39.
    EXPECT_EQ(Scenes::ActiveIndex(), 0);

    EnterRoom(38, R"({ "prefab": "skip_intro" })");
    RunSeconds(2);
    Type({Return});
    EXPECT_EQ(Scenes::ActiveIndex(), 39);
}

TEST_F(Menus, AHintShowsWhileThePlayerIsNear) {
    EnterRoom(5, R"({ "prefab": "hint", "with": { "text": "menu.back", "radius": 10 } },
                    { "name": "Walker", "tag": "Player", "SphereCollider": {}, "Rigidbody": { "isKinematic": true } })");
    // The radius is 10, so the walker is outside at 15, inside at 8 and outside again on the far
    // side at -15. A second is enough for the fade to end, which allows an exact comparison.
    for (const auto& [x, opacity] : {std::pair{15.0f, 0}, {8.0f, 1}, {-15.0f, 0}}) {
        Find("Walker").GetTransform().SetPosition({x, 0, 0});
        RunSeconds(1);
        EXPECT_EQ(Find<Fader>("Screen").Opacity(), opacity) << "at " << x;
    }
}

TEST_F(Menus, AHintGoesForGoodOnceItsPuzzleIsSolved) {
    EnterRoom(5,
              R"({ "prefab": "hint", "with": { "text": "menu.back", "radius": 10, "until": ["Chime/Solved#active"] } },
                    { "name": "Chime", "children": [{ "name": "Solved", "active": false }] },
                    { "name": "Walker", "tag": "Player", "SphereCollider": {}, "Rigidbody": { "isKinematic": true } })");
    SceneObject& solved = Find("Chime/Solved");
    const auto opacityAt = [&](float x) {
        Find("Walker").GetTransform().SetPosition({x, 0, 0});
        RunSeconds(1);
        return Find<Fader>("Screen").Opacity();
    };
    EXPECT_EQ(opacityAt(0), 1) << "unsolved";
    // The condition holds only from here until it is switched off again below. The hint must
    // remember it, as the walker's return to 0 would otherwise show it once more.
    solved.SetActive(true);
    EXPECT_EQ(opacityAt(0), 0) << "solved while she reads it";
    solved.SetActive(false);  // A chime falls silent again.
    EXPECT_EQ(opacityAt(15), 0);
    EXPECT_EQ(opacityAt(0), 0) << "back again";
}

TEST_F(Menus, AHintForTheNextStepShowsInThePlaceOfTheLastOnceThatHasGone) {
    EnterRoom(
        5, R"({ "prefab": "hint", "name": "First", "with": { "text": "menu.back", "until": ["Chime/Solved#active"] } },
                    { "prefab": "hint", "name": "Next", "with": { "text": "menu.volume", "after": ["First/Gone#active"] } },
                    { "name": "Chime", "children": [{ "name": "Solved", "active": false }] },
                    { "name": "Walker", "tag": "Player", "SphereCollider": {}, "Rigidbody": { "isKinematic": true } })");
    const Fader &first = Find<Fader>("First/Screen"), &next = Find<Fader>("Next/Screen");
    RunSeconds(1);
    EXPECT_EQ(first.Opacity(), 1);
    EXPECT_EQ(next.Opacity(), 0);

    Find("Chime/Solved").SetActive(true);
    // Looks at every frame of the change, since two hints that overlapped in their fades would do
    // so for a few frames only and be gone by the final check.
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames(1);
        ASSERT_TRUE(first.Opacity() == 0 || next.Opacity() == 0) << "both show, " << frame << " frames on";
    }
    EXPECT_EQ(next.Opacity(), 1);
}

TEST_F(Menus, AHintSaysItsTouchTextOnceThereIsATouchScreen) {
    EnterRoom(5, R"({ "prefab": "hint", "with": { "text": "menu.back", "touch": "menu.volume" } },
                    { "name": "Walker", "tag": "Player", "SphereCollider": {}, "Rigidbody": { "isKinematic": true } })");
    RunSeconds(1);
    const TextLabel& line = Find<TextLabel>("Hint Text");
    EXPECT_EQ(line.text, Localization::Translate("menu.back"));
    Finger().Tap({600, 400});
    // The hint is already showing, and its line has to change in place, without the walker leaving
    // and coming back.
    RunFrames(2);
    EXPECT_EQ(line.text, Localization::Translate("menu.volume"));
}

}  // namespace
