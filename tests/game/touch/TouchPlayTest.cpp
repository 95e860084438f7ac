/*
 * Plays the game through simulated fingers and checks what each touch does to the player, the
 * buttons and the puzzles. A test loads a scene, taps once to bring up the controls, picks a
 * joystick scheme or button layout by debug commands, then taps, holds or walks and reads back
 * states and positions. Both settings are reached by cycling, so a test depends on how many
 * toggles came before. Points are turned from controls or world places into screen coordinates at
 * the moment of use, so she has to be in place before a point is taken.
 */
#include "engine/assets/Scenes.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scripting/StateMachine.h"
#include "engine/ui/OnScreenControls.h"
#include "engine/ui/TextLabel.h"
#include "game/flow/PauseMenu.h"
#include "game/flow/SavingAndLoading.h"
#include "game/player/PlayerController.h"
#include "game/puzzles/RayStuff.h"
#include "game/touch/ContextButtons.h"
#include "harness/Allocations.h"
#include "harness/Capture.h"
#include "harness/Devices.h"
#include "support/MenuFixture.h"

using namespace engine;

namespace {

class TouchPlay : public MenuTest {
protected:
    static constexpr Vector2 Sky{640, 715};

    /// The first touch brings up the controls.
    void Enter(std::string_view scene = "levels/touch_field") {
        LoadSceneFile(scene);
        Tap(Sky);
        // Counting starts only after the first tap, so a snap that the tap itself caused would not
        // show in the count.
        PlayerController::OnPlayerSpellSend += {this, &TouchPlay::CountSnap};
    }
    void CountSnap(bool) { ++snaps; }

    // Each command moves a setting one step along its cycle, and the frames between let one step
    // take hold before the next is sent.
    void Toggle(const std::string& command, int times = 1) {
        for (int i = 0; i < times; ++i) {
            Send("Misc/" + command);
            RunFrames(2);
        }
    }
    void UseContextButtons() { Toggle("Context Buttons Toggle"); }
    // Two steps from the layout a scene starts with lead to "Minimalist UI", one step to "Context
    // Buttons". Both helpers count from the start, so calling one after the other would land on a
    // different layout.
    void UseWorldTaps() { Toggle("Context Buttons Toggle", 2); }

    // Looked up anew at each call, since tests change scenes midway and a kept reference would
    // point at the player of the scene before.
    static PlayerController& Player() { return Find<PlayerController>("PLAYER"); }
    static Vector3 Position() { return Player().GetTransform().Position(); }
    static Vector3 PositionOf(std::string_view name) { return Find(name).GetTransform().Position(); }
    static std::string StateOf(std::string_view name) { return Find<StateMachine>(name).ActiveStateName(); }
    static Vector2 OnScreen(Vector3 point) { return XY(Camera::Main()->WorldToScreenPoint(point)); }

    /// That share of the way along the first control at or below the object.
    static Vector2 PointOn(std::string_view name, float share = 0.5f) {
        const Placement place =
            Find(name).GetComponentInChildren<Control>()->GetComponent<RectTransform>()->GetPlacement();
        // A share of 0 is the left edge and 1 the right, always at mid height. On a rect with x
        // -100 and width 200, a share of 0.9 gives -100 + 180 = 80 before the change to screen
        // coordinates.
        return place.ToScreen({place.rect.x + place.rect.width * share, place.rect.Center().y});
    }

    /// The letters of the buttons that have the switch on.
    static std::string Buttons(bool TouchButton::*on = &TouchButton::interactable) {
        std::string letters;
        for (const char letter : std::string("ABLR")) {
            // The unary star binds tighter than `.*`, so this reads the chosen switch of the
            // button that was found. Letters are tried in the order ABLR, so expected strings must
            // keep to it.
            if (*VisibleButtonController::FindButton(std::string("Button") + letter).*on) letters += letter;
        }
        return letters;
    }

    void Tap(Vector2 point) {
        Finger().Tap(point);
        RunSeconds(0.3f);
    }
    void Tap(const char* control) { Tap(PointOn(control)); }
    void TapWorld(Vector3 point) { Tap(OnScreen(point)); }

    void Hold(Vector2 point, float seconds) {
        Finger finger;
        finger.Press(point);
        RunSeconds(seconds);
        finger.Release();
        RunFrames(2);
    }

    // Two seconds pass after the jump, so callers see what follows from standing there and not the
    // state of the frame in which she arrived.
    void PlaceAt(Vector3 position) {
        Player().GetTransform().SetPosition(position);
        RunSeconds(2);
    }

    /// By the floating stick, until she is near the place or the scene changes.
    void WalkTo(float x, float z) {
        const int scene = Scenes::ActiveIndex();
        const Vector2 centre = PointOn("Floating Stick");
        Finger thumb;
        thumb.Press(centre);
        // Both the steering and the test for the end: each time it is asked, it aims the thumb
        // afresh from where she is now. World z becomes the stick's y, so from (0, 0) to (0, 40)
        // the thumb goes 100 straight above the centre.
        const auto steer = [&] {
            // This has to come before the distance, as the goal means nothing in the scene that
            // she has just entered.
            if (Scenes::ActiveIndex() != scene) return true;
            const Vector2 way{x - Position().x, z - Position().z};
            thumb.MoveTo(centre + Normalized(way) * 100);
            return Length(way) < 3;
        };
        EXPECT_TRUE(RunUntil(steer, 20)) << "stuck on the way to " << x << ", " << z;
        thumb.Release();
        RunSeconds(0.5f);
    }

    // GoogleTest builds a new fixture for each test, so this starts at zero every time.
    int snaps = 0;
};

TEST_F(TouchPlay, FingersAlonePlayFromTheTitleOn) {
    // Waits up to 5 seconds for the scene, then 1.5 more for it to get going. The answer is taken
    // before that second wait, and callers assert it because the steps after it need the scene.
    const auto reaches = [&](int scene) {
        const bool reached = RunUntil([&] { return Scenes::ActiveIndex() == scene; }, 5);
        RunSeconds(1.5f);
        return reached;
    };
    Start(0);
    RunSeconds(0.5f);
    Tap(Sky);
    for (const char* entry : {"New Game", "Done", "Begin"}) Tap(entry);
    ASSERT_TRUE(reaches(1));
    Tap("Skip");
    ASSERT_TRUE(reaches(2));
    EXPECT_EQ(Screen::GetCursorLock(), Screen::CursorLock::Locked);

    WalkTo(-2, 24);
    Hold(PointOn("Sing Button"), 2.5f);
    WalkTo(0, 40), WalkTo(0, 100), WalkTo(10, 124);
    Tap("Snap Button");
    EXPECT_EQ(StateOf("Lamp"), "Lit");
    WalkTo(0, 130), WalkTo(0, 230);
    ASSERT_TRUE(reaches(3));

    // A wall stands across the path at 52.
    WalkTo(0, 15);
    // This finger stays down while WalkTo steers with another, so flying and walking work
    // together. The height is checked before it lifts.
    Finger flying;
    flying.Press(PointOn("Fly Button"));
    WalkTo(0, 70);
    EXPECT_GT(Position().y, 8);
    flying.Release();

    LoadScene(36);
    RunSeconds(1);
    Tap("Form Button");
    EXPECT_TRUE(PlayerController::isSwarm);

    Tap("Pause Button");
    EXPECT_TRUE(PauseMenu::Paused);
    Finger slider;
    slider.Press(PointOn("Volume Slider", 0.9f));
    // The volume follows the share of the slider's width: dragged from 0.9 to 0.25, it must read
    // 25.
    slider.MoveTo(PointOn("Volume Slider", 0.25f));
    slider.Release();
    RunFrames(3);
    EXPECT_EQ(SavingAndLoading::Volume, 25);
    Tap("Resume");
    EXPECT_FALSE(PauseMenu::Paused);
}

TEST_F(TouchPlay, TheControlsStayAwayUntilAFingerComesAndThenCostNoAllocation) {
    LoadSceneFile("levels/touch_field");
    RunSeconds(2);
    // The same button is tried by mouse before any touch and by finger after one, so the magnet
    // staying off here shows that the control is not yet there to press.
    Mouse::Click(PointOn("Magnet Button"));
    RunFrames(3);
    EXPECT_FALSE(Player().IsMagnetOn());
    Tap(Sky);
    Tap("Magnet Button");
    EXPECT_TRUE(Player().IsMagnetOn());

    RunSeconds(3);
    Finger().Press(PointOn("Floating Stick"));
    // Whatever is allocated when the stick is first used falls into this second, so the ten frames
    // counted below are steady play with the finger down.
    RunSeconds(1);
    EXPECT_EQ(AllocationsIn([&] { RunFrames(10); }), 0u);
}

TEST_F(TouchPlay, TheDebugMenuCyclesTheLayoutsAndNamesEachForASecond) {
    Enter();
    const auto label = [](const char* name) { return Find<TextLabel>(name).text; };
    // The rows follow the order of the cycle, one toggle apart, and the last is the scheme that
    // scenes start with. An empty scheme matches none of the three objects, so all must be
    // inactive.
    for (const auto& [name, scheme] : {std::pair<const char*, std::string>{"Tap to Move", "Tap To Move"},
                                       {"No Joystick", ""},
                                       {"Regular Joystick", "Fixed Stick"},
                                       {"Joystick w Region", "Floating Stick"}}) {
        Toggle("Joystick Toggle");
        EXPECT_EQ(label("Scheme Label"), name);
        for (const char* object : {"Fixed Stick", "Floating Stick", "Tap To Move"})
            EXPECT_EQ(Find(object).IsActive(), object == scheme) << name;
    }

    const struct {
        const char *name, *visible, *interactable;
        bool ring;
    } layouts[] = {{"Context Buttons", "", "", false},
                   {"Minimalist UI", "", "L", true},
                   {"Regular Button Inputs", "ABLR", "ABLR", true}};
    const Vector2 home = PointOn("Sing Button");
    // Going round twice shows that the cycle wraps and that a second visit to a layout leaves the
    // same switches as the first.
    for (const int step : {0, 1, 2, 0, 1, 2}) {
        Toggle("Context Buttons Toggle");
        // The two waits stand either side of one second: after 0.8 the name must still show, and
        // 0.3 later it must be gone.
        RunSeconds(0.8f);
        EXPECT_EQ(label("DebugText"), layouts[step].name);
        EXPECT_EQ(Buttons(&TouchButton::visible), layouts[step].visible);
        EXPECT_EQ(Buttons(), layouts[step].interactable);
        EXPECT_EQ(Find<MeshRenderer>("Tap Ring").IsEnabled(), layouts[step].ring);
        RunSeconds(0.3f);
        EXPECT_EQ(label("DebugText"), "");
    }
    EXPECT_EQ(PointOn("Sing Button"), home);
}

TEST_F(TouchPlay, EachSchemeMovesHerInItsOwnWay) {
    Enter();
    Toggle("Joystick Toggle");
    const Vector3 goal{18, 0, 14};
    TapWorld(goal);
    RunSeconds(3);
    EXPECT_TRUE(IsNear(Position(), goal, 3));
    EXPECT_FALSE(Find("Goal Marker").IsActive());

    PlaceAt({-200, 0, 205});
    // The tap is beyond a wall, so she gets past 210 but cannot reach 240. The marker must vanish
    // all the same.
    TapWorld({-200, 0, 240});
    RunSeconds(3);
    EXPECT_GT(Position().z, 210);
    EXPECT_FALSE(Find("Goal Marker").IsActive()) << "she gives up at a wall";

    PlaceAt({});
    // Right of the stick's centre, so holding it would push her towards positive x. It is held
    // first with no joystick, where she must stay put, and then with the fixed stick, where she
    // must move.
    const Vector2 rightOfStick = PointOn("Fixed Stick", 0.9f);
    Toggle("Joystick Toggle");
    Hold(rightOfStick, 1);
    EXPECT_NEAR(Position().x, 0, 0.1f) << "no joystick";
    Toggle("Joystick Toggle");
    Hold(PointOn("Fixed Stick", 0.9f), 1);
    EXPECT_GT(Position().x, 10);
}

TEST_F(TouchPlay, ContextButtonsShowOnlyBesideTheirThings) {
    Enter();
    UseContextButtons();
    for (const auto& [place, buttons] : {std::pair<Vector3, const char*>{{20, 0, 42}, "A"},
                                         {{92, 0, 0}, "L"},
                                         {{-20, 0, 42}, "A"},
                                         {{0, 0, 0}, ""},
                                         {{-90, 0, 0}, "B"},
                                         {{200, 0, 160}, "R"}}) {
        PlaceAt(place);
        EXPECT_EQ(Buttons(), buttons) << place.x;
        EXPECT_EQ(Buttons(&TouchButton::visible), buttons) << place.x;
    }
    // She still stands at the last place of the table, where R was showing, so only this switch
    // can have taken it away.
    Player().enableJump = false;
    RunFrames(2);
    EXPECT_EQ(Buttons(), "");

    // A kinematic box cannot be lifted, so B must stay away at the very place where it showed
    // before.
    Find<Rigidbody>("Liftable Box").SetKinematic(true);
    PlaceAt({-90, 0, 0});
    EXPECT_EQ(Buttons(), "");
}

TEST_F(TouchPlay, TheSingButtonComesToSpinAStatueOrRaiseTheSun) {
    Enter();
    UseContextButtons();
    for (const auto& [name, buttonsAfter] : {std::pair{"Spinner", ""}, {"Statue", "L"}, {"Sun", ""}}) {
        PlaceAt(PositionOf(name) - Vector3{0, 0, 12});
        Hold(PointOn("Sing Button"), 7);
        EXPECT_TRUE(SceneObject::Find(std::string(name) + "/Solved")) << name;
        EXPECT_EQ(Buttons(), buttonsAfter) << name;
    }
}

TEST_F(TouchPlay, TapsSolveABeamPuzzle) {
    LoadScene(10);
    Tap(Sky);
    UseWorldTaps();
    for (const char* name : {"First Beams/Left", "First Beams/Middle", "First Beams/Right"}) {
        const Vector3 point = SceneObject::Find(name)->GetTransform().Position();
        WalkTo(point.x, point.z - 4);
        // The tap goes 12 to her right and not onto her, as a tap on her own figure is a snap.
        TapWorld(Position() + Vector3{12, 0, 0});
    }
    EXPECT_EQ(StateOf("First Beams"), "Solved");
}

TEST_F(TouchPlay, AZigzagPuzzleNarrowsThePickRadiusUntilItIsSolved) {
    LoadSceneFile("workbench/puzzles");
    for (const char* name : {"Zigzag/Near End", "Zigzag/Far End"}) {
        PlaceAt(SceneObject::Find(name)->GetTransform().Position() + Vector3{0, -7, -4});
        // Checked before each end is powered, so the second pass also shows that a half-solved
        // puzzle keeps the narrow radius. Only the full solution brings back 14.
        EXPECT_EQ(RayStuff::Load()->detectionRange, 11);
        Player().APower();
        RunFrames(2);
    }
    EXPECT_EQ(StateOf("Zigzag"), "Solved");
    EXPECT_EQ(RayStuff::Load()->detectionRange, 14);
    EXPECT_FALSE(Find("Zigzag").GetComponent<SphereCollider>());
}

TEST_F(TouchPlay, TapsWorkTheKitOnlyFromNearby) {
    Enter();
    UseWorldTaps();
    // The exit takes her in by itself from nearly 29 in front, so its tap is tried from a little further.
    struct Row {
        const char* name;
        const char* done;
        float near, far;
    };
    for (const auto& [name, done, near, far] :
         {Row{"Lamp", "Lit", 11, 30}, Row{"Chime", "Ringing", 11, 30}, Row{"Exit", "Leaving", 31, 45}}) {
        const Vector3 foot = PositionOf(name);
        // The far tap goes first, because the near one is meant to change the state and would
        // spoil a check that nothing happened.
        for (const float distance : {far, near}) {
            // With 6 to the side, a distance of 11 is about 12.5 along the ground, and 30 is about
            // 30.6.
            PlaceAt(foot - Vector3{6, 0, distance});
            TapWorld(foot + Vector3{0, 11, 0});
            EXPECT_EQ(StateOf(name) == done, distance == near) << name << " from " << distance;
        }
    }
}

TEST_F(TouchPlay, TappingHerSnapsOnceAndHoldingHerSings) {
    Enter();
    UseWorldTaps();
    PlaceAt({20, 0, 40});
    Finger left, right;
    // Both fingers touch her, 7 to either side, and stay down together, yet they may count as one
    // snap only.
    left.Press(OnScreen(Position() + Vector3{-7, 0, 0}));
    right.Press(OnScreen(Position() + Vector3{7, 0, 0}));
    RunSeconds(1);
    EXPECT_EQ(snaps, 1);
    EXPECT_EQ(StateOf("Lamp"), "Lit");
    left.Release(), right.Release();

    PlaceAt({92, 0, 0});
    Hold(OnScreen(Position() + Vector3{0, 5, 0}), 2.5f);
    EXPECT_EQ(StateOf("Bellflower"), "Awake");
    EXPECT_EQ(snaps, 1) << "a touch on a button is not a tap on the world";
}

TEST_F(TouchPlay, TappingALooseBoxTogglesTheMagnetOnceAFrame) {
    Enter();
    UseWorldTaps();
    PlaceAt({-112, 0, -8});
    // The fixed box goes first, so the magnet is still off when the loose one is tapped. Two
    // fingers then tap with no frames run between, and if each toggled the magnet it would end up
    // off again.
    for (const bool isLoose : {false, true}) {
        Find<Rigidbody>("Liftable Box").SetKinematic(!isLoose);
        Finger fingers[2];
        for (Finger& finger : fingers) finger.Press(OnScreen(PositionOf("Liftable Box")));
        for (Finger& finger : fingers) finger.Release();
        RunFrames(3);
        EXPECT_EQ(Player().IsMagnetOn(), isLoose);
    }
}

TEST_F(TouchPlay, OnlySteepSwipesOnTheRightCount) {
    Enter();
    UseWorldTaps();
    const struct {
        Vector2 from, by;
        bool canFly, flying;
    } swipes[] = {{{800, 500}, {40, 30}, true, false}, {{800, 500}, {0, 15}, true, false},
                  {{635, 500}, {10, 30}, true, false}, {{800, 500}, {10, 30}, false, false},
                  {{800, 500}, {10, 30}, true, true},  {{500, 500}, {0, -30}, true, true},
                  {{800, 500}, {0, -30}, false, false}};
    for (const auto& swipe : swipes) {
        Player().enableJump = swipe.canFly;
        Finger finger;
        finger.Press(swipe.from);
        finger.MoveTo(swipe.from + swipe.by);
        finger.Release();
        RunFrames(3);
        EXPECT_EQ(Player().touchFlying, swipe.flying) << "swipe " << &swipe - swipes;
    }
}

TEST_F(TouchPlay, TheControlsKeepOutOfANotchOnAScaledCanvas) {
    ResizeWindow(1560, 720);
    RunFrames(1);
    // The safe area reaches from (90, 10) to (90 + 1470, 10 + 710) = (1560, 720). The controls'
    // zone is expected flush with it at the left, 15 above its bottom and 25 inside its right and
    // top.
    Screen::SetSafeArea(Rect{90, 10, 1470, 710});
    Enter();
    const Placement zone = Find<RectTransform>("Touch Controller").GetPlacement();
    EXPECT_TRUE(Near(zone.ToScreen(zone.rect.Min()), Vector2{90, 25}, 0.1f));
    EXPECT_TRUE(Near(zone.ToScreen(zone.rect.Max()), Vector2{1535, 695}, 0.1f));

    LoadSceneText(R"([{ "name": "Rock", "SafeZone": {} }])");
    RunFrames(1);
    EXPECT_TRUE(TookError({"SafeZone is on a non-UI element"}));
    EXPECT_FALSE(Find("Rock").IsActive());
}

TEST_F(TouchPlay, TheWorkbenchAnswersTaps) {
    Enter("workbench/touch");
    EXPECT_TRUE(IsNear(PositionOf("Follower"), {6, 63, 5}));
    for (const char* name : {"Projector", "Activator", "Form Changer"}) {
        // Checking for "Idle" just before each tap also shows that the taps on the objects before
        // it did not set this one off.
        EXPECT_EQ(StateOf(name), "Idle");
        TapWorld(PositionOf(name));
        EXPECT_EQ(StateOf(name), "Tapped") << name;
    }
}

}  // namespace
