/*
 * Drives the input handler, the pad, the haptics and the touch hints through simulated devices.
 * The first fixture loads a scene with the input prefab and runs one frame before a test touches
 * the handler; the handler outlives that scene, so several tests load a second one to see what
 * carries over. The second fixture loads a scene under a chosen name, because the hints that may
 * show depend on it.
 */
#include "engine/assets/Scenes.h"
#include "engine/input/Haptics.h"
#include "engine/ui/Image.h"
#include "game/flow/SavingAndLoading.h"
#include "game/input/GamePad.h"
#include "game/input/InputHandler.h"
#include "game/input/PlayerInput.h"
#include "game/input/TouchControls.h"
#include "game/input/TouchVibration.h"
#include "harness/Devices.h"
#include "support/Fixtures.h"

using namespace engine;
using namespace Refactor;

namespace {

constexpr const char* JustTheFrontEnd = R"([{ "name": "Rig", "children": [{ "prefab": "input" }] }])";

class FrontEnd : public GameTest {
protected:
    template <class T> static T& New() { return Assets::CreateForTheRun<T>(); }
    static InputHandler& Handler() { return *InputHandler::Instance(); }

    void Begin(std::string_view scene = JustTheFrontEnd, int buildIndex = -1) {
        LoadSceneText(scene, buildIndex);
        RunFrames(1);
    }

    VirtualPad pad;
    PlayerInput input{New<Vector2Variable>(), New<BoolVariable>(), New<FloatVariable>(),
                      New<BoolVariable>(),    New<BoolVariable>(), New<BoolVariable>()};
};

TEST_F(FrontEnd, EachInputHasItsOwnGateAndOnlyJumpRepeatsWhileHeld) {
    Begin();
    using enum KeyCode;
    for (const KeyCode key : {Space, W, F, E, R, Q}) Keyboard::Press(key);
    const auto read = [&](int open) {
        // One bit per input, for the gate and for the value read back, so read(open) == open means
        // that each gate lets through its own input and no other. 63 opens all six.
        Handler().GetInput(input, open & 1, open & 2, open & 4, open & 8, open & 16, open & 32);
        return input.jumpInput->Value | (input.movementInput->Value == Vector2::Up) << 1 |
               (input.singingInput->Value == 1) << 2 | input.buttonA->Value << 3 | input.buttonB->Value << 4 |
               input.buttonX->Value << 5;
    };
    RunFrames(1);
    for (const int open : {0, 1, 2, 4, 8, 16, 32, 63}) EXPECT_EQ(read(open), open);
    RunFrames(1);
    // 7 is jump, movement and singing. The three buttons count only in the frame they go down,
    // though the handler still knows that X is held.
    EXPECT_EQ(read(63), 7);
    EXPECT_TRUE(Handler().jumping && Handler().pressingBtnX);
}

TEST_F(FrontEnd, TheStickIsProjectedOntoTheGroundAlongTheCamera) {
    input.movementInput->Value = {0.6f, 0.8f};
    // The camera's direction flattens to +x, whose right is -z: 0.8 forward and 0.6 to the right
    // give {0.8, 0, -0.6}. Looking straight down leaves no direction to flatten, and the result is
    // zero.
    EXPECT_TRUE(IsNear(input.GetProjectedMovementInput({0.5f, -0.8f, 0}), {0.8f, 0, -0.6f}));
    EXPECT_TRUE(IsNear(input.GetProjectedMovementInput(Vector3::Down), Vector3::Zero));
}

TEST_F(FrontEnd, AContinuousVibrationGoesOnInChunksAcrossScenesUntilThePause) {
    Begin();
    const Ref first = InputHandler::Instance();
    Handler().StartVibration(0.3f, 0.4f, 0);
    // A duration of 0 means until stopped, played in chunks of five seconds. At 4.8 the first is
    // still running; loading the scene silences it, and the next begins on time at about 5, with
    // amplitude 1 in place of 0.3.
    RunSeconds(4.8f);
    EXPECT_EQ(Haptics::Playing().value().amplitude, 0.3f);

    Begin(JustTheFrontEnd, 2);
    EXPECT_EQ(SceneObject::FindComponents<InputHandler>(), std::vector{first});
    EXPECT_FALSE(Haptics::Playing());
    RunSeconds(0.3f);
    EXPECT_EQ(Haptics::Playing().value().amplitude, 1);

    // Losing the focus ends the vibration altogether, unlike the setting, which only holds it.
    SetWindowFocus(false);
    RunFrames(1);
    EXPECT_FALSE(Haptics::Playing() || Handler().VibratingOn());
}

TEST_F(FrontEnd, TurningVibrationOffHoldsTheContinuousCountdownAndTurningItOnResumesIt) {
    Begin();
    Handler().StartVibration(0.3f, 0.4f, 0);
    RunSeconds(3);
    SavingAndLoading::SetVibrationEnabled(false);
    RunSeconds(7);
    EXPECT_FALSE(Haptics::Playing()) << "the first five seconds have played out, and no more follow";
    EXPECT_TRUE(Handler().VibratingOn());

    // Two seconds were left when it was turned off.
    SavingAndLoading::SetVibrationEnabled(true);
    // 1.8 seconds fall short of the two that were left, and 2.2 go past them.
    RunSeconds(1.8f);
    EXPECT_FALSE(Haptics::Playing());
    RunSeconds(0.4f);
    EXPECT_EQ(Haptics::Playing().value().amplitude, 1);
}

TEST_F(FrontEnd, NothingVibratesWithTheSettingOff) {
    Begin();
    InputHandler::DoVibration(1, 1, false);
    SavingAndLoading::SetVibrationEnabled(false);
    Handler().StartVibration(1, 1, 0);
    Handler().DoVibration();
    EXPECT_FALSE(Haptics::Playing() || Handler().VibratingOn());
    EXPECT_EQ(pad.LastRumble().heavy + pad.LastRumble().light, 0);

    SavingAndLoading::SetVibrationEnabled(true);
    Handler().DoVibration();
    EXPECT_EQ(pad.LastRumble().light, 1);
}

TEST_F(FrontEnd, ARunThatBeginsInTheFirstHubNeverVibratesThePhone) {
    // The first scene of the run decides: this one has index 2, and the phone stays still in the
    // scene after it too. Reaching index 2 later, as another test does, does not silence it.
    Begin(JustTheFrontEnd, 2);
    Begin();
    Handler().StartVibration(1, 1, 1);
    EXPECT_FALSE(Haptics::Playing());
}

TEST_F(FrontEnd, AVibrationVolumeFollowsItsActionAndOverrulesTheTouchButton) {
    Begin(R"([{ "prefab": "input" }, { "name": "Button", "TouchVibration": {} },
        { "name": "Volume", "BoxCollider": { "isTrigger": true, "size": 20 },
          "TouchVibrateObject": { "_action": 14, "_collider": ".", "_duration": 0, "_amplitude": 0.5 } },
        { "name": "Heroine", "tag": "Player", "CharacterController": {} }])");
    RunFrames(2);
    auto& button = Find<TouchVibration>("Button");
    // Her standing in the volume is enough to silence the button, before the action is even taken;
    // nor does the button's stop end the volume's vibration.
    button.StartVibration();
    EXPECT_FALSE(Haptics::Playing());

    pad.SetLeftTrigger(1);
    RunFrames(1);
    button.StopVibration();
    EXPECT_EQ(Haptics::Playing().value().amplitude, 0.5f);
    pad.ReleaseAll();
    RunFrames(1);
    EXPECT_FALSE(Haptics::Playing());

    Find("Heroine").GetTransform().SetPosition({100, 0, 0});
    RunFrames(2);
    button.StartVibration();
    EXPECT_EQ(Haptics::Playing().value().seconds, 1);

    Find("Heroine").GetTransform().SetPosition({});
    RunFrames(2);
    ASSERT_TRUE(Refactor::InputHandler::Instance()->PlayerInsideTrigger());
    // The handler outlives the scene, so it must forget the volume that went with it.
    LoadSceneText("[]");
    EXPECT_FALSE(Refactor::InputHandler::Instance()->PlayerInsideTrigger());
}

TEST_F(FrontEnd, TheRawPadIsMappedOntoADiscAndKeysTakeOver) {
    Begin();
    for (const auto& [stick, mapped] :
         {std::pair<Vector2, Vector2>{{1, 1}, {0.7071f, 0.7071f}}, {{1, 0}, {1, 0}}, {{0.5f, 0}, {0.56f, 0}}}) {
        pad.SetRightStick(stick);
        RunFrames(1);
        EXPECT_TRUE(Near(GamePad::Axis().RightStick, mapped, 1e-3f)) << testing::PrintToString(stick);
    }
    for (const KeyCode key : {KeyCode::UpArrow, KeyCode::LeftArrow, KeyCode::Q}) Keyboard::Press(key);
    RunFrames(1);
    // Two arrow keys reach the corner, which the disc keeps the stick from, and they win over the
    // stick still held at 0.5.
    EXPECT_EQ(GamePad::Axis().RightStick, (Vector2{-1, 1}));
    EXPECT_TRUE(GamePad::ButtonDown().LeftBumper && !GamePad::ButtonDown().RightBumper);
}

class TouchHints : public GameTest {
protected:
    TouchHints() { Start({}); }

    using Hint = Mobile::TouchControls::ControlType;

    Mobile::TouchControls& Load(std::string_view sceneName) {
        // Each image serves as box and icon at once, so one alpha stands for each hint.
        EXPECT_TRUE(Scenes::LoadText(R"({ "objects": [{ "name": "Hints", "TouchControls": {
            "_movementBox": "Move", "_movementIcon": "Move", "_flyBox": "Fly", "_flyIcon": "Fly",
            "_singBox": "Sing", "_singIcon": "Sing" }, "children": [
            { "name": "Move", "Image": {} }, { "name": "Fly", "Image": {} }, { "name": "Sing", "Image": {} }] }] })",
                                     sceneName));
        RunFrames(1);
        return Find<Mobile::TouchControls>("Hints");
    }

    static Vector3 Alphas() {
        return {Find<Image>("Move").color.a, Find<Image>("Fly").color.a, Find<Image>("Sing").color.a};
    }
};

TEST_F(TouchHints, TheLessonsShowOnlyWhatTheyHaveTaught) {
    // The alphas are move, fly and sing. The hub holds back flying even with its flag set, the
    // intro shows singing from the start, and elsewhere cleared flags hold nothing back.
    const std::tuple<const char*, bool, Vector3> rows[] = {
        {"002-HUB 1", false, {1, 0, 0}},
        {"002-HUB 1", true, {1, 0, 1}},
        {"003-FUNGUS VAVAZA INTRO", false, {1, 0, 1}},
        {"003-FUNGUS VAVAZA INTRO", true, {1, 1, 1}},
        {"Elsewhere", false, {1, 1, 1}},
    };
    for (const auto& [scene, taught, shown] : rows) {
        auto& hints = Load(scene);
        hints.SetSingVisible(taught);
        hints.SetFlyVisible(taught);
        hints.ShowOverlay(Hint::All);
        RunSeconds(2);
        EXPECT_EQ(Alphas(), shown) << scene;
        hints.HideOverlay();
        RunSeconds(6);
        EXPECT_EQ(Alphas(), Vector3::Zero) << scene;
    }
}

TEST_F(TouchHints, ShowingAgainStartsTheEightSecondsAnew) {
    auto& hints = Load("Elsewhere");
    hints.ShowOverlay(Hint::All);
    RunSeconds(0.75f);
    EXPECT_TRUE(IsNear(Alphas(), Vector3::One / 2, 0.1f));
    RunSeconds(4);
    hints.ShowOverlay(Hint::All);
    // This is 11.15 seconds after the first showing, which would have ended at 8, but only 6.4
    // after the second. At 8.2 after the second all is gone.
    RunSeconds(6.4f);
    EXPECT_EQ(Alphas(), Vector3::One);
    RunSeconds(1.8f);
    EXPECT_EQ(Alphas(), Vector3::Zero);
}

}  // namespace
