/*
 * Feeds virtual keys, pads and fingers into the engine, runs frames and checks what actions, raw
 * input, touches and callbacks report. Device calls only queue input, and it takes effect when
 * frames run, so tests set up their input first and then count frames. Watch does that counting
 * for buttons: it runs the frames and returns a letter for each, so that a whole press can be
 * compared as one string. One pad is part of the fixture and is there in every test.
 */
#include <gmock/gmock.h>

#include <variant>

#include "engine/input/Input.h"
#include "engine/input/InputMap.h"
#include "engine/platform/Files.h"
#include "engine/types/Data.h"
#include "harness/Allocations.h"
#include "harness/Devices.h"
#include "support/Fixtures.h"

using namespace engine;

namespace {

class Inputs : public EngineTest {
protected:
    /// One letter a frame: P pressed, H held, R released, - idle.
    std::string Watch(const char* action, int frames) {
        std::string seen;
        for (int frame = 0; frame < frames; ++frame) {
            RunFrames(1);
            // A press that is not also held gives '?', which no test expects, so such a state
            // fails the comparison.
            if (player.GetButtonDown(action)) seen += player.GetButton(action) ? 'P' : '?';
            else seen += player.GetButton(action) ? 'H' : player.GetButtonUp(action) ? 'R' : '-';
        }
        return seen;
    }

    InputPlayer& player = *InputPlayer::Find(0);
    VirtualPad pad;
};

TEST_F(Inputs, KeysAndPadDriveTheDefaultControls) {
    // Each row has an action, its key and its pad control, which may be a button or an axis.
    const std::tuple<const char*, KeyCode, std::variant<PadButton, PadAxis>> rows[] = {
        {"Move Horizontal", KeyCode::D, PadAxis::LeftX},
        {"Move Vertical", KeyCode::W, PadAxis::LeftY},
        {"Singing Vertical", KeyCode::UpArrow, PadAxis::RightY},
        {"Jump", KeyCode::Space, PadAxis::RightTrigger},
        {"LeftTrigger", KeyCode::F, PadAxis::LeftTrigger},
        {"A", KeyCode::E, PadButton::A},
        {"X", KeyCode::Q, PadButton::X},
        {"Start", KeyCode::Escape, PadButton::Start},
        {"MenuHorizontal", KeyCode::RightArrow, PadButton::DPadRight},
        {"ActivateMenu", KeyCode::F1, PadButton::Back},
        {"Modifier", KeyCode::LeftShift, PadButton::LeftBumper},
    };
    for (const auto& [action, key, control] : rows) {
        SCOPED_TRACE(action);
        Keyboard::Press(key);
        // The press shows for one frame only, then the key counts as held.
        EXPECT_EQ(Watch(action, 2), "PH");
        Keyboard::Release(key);
        EXPECT_EQ(Watch(action, 2), "R-");

        if (const auto* button = std::get_if<PadButton>(&control)) pad.Press(*button);
        else pad.SetAxis(std::get<PadAxis>(control), 1);
        // An axis pushed all the way has to act as a button too, and line up with the key's "PH".
        EXPECT_EQ(Watch(action, 2), "PH");
        EXPECT_NEAR(player.GetAxis(action), 1, 1e-3f);
        pad.ReleaseAll();
        EXPECT_EQ(Watch(action, 2), "R-");
    }
}

TEST_F(Inputs, TapsWithinOneFrameAreAllSeenAndInOrder) {
    Keyboard::Tap(KeyCode::E);
    pad.Tap(PadButton::B);
    Keyboard::Tap(KeyCode::E);
    RunFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::E));
    // E cannot go down and up within one frame, so its release waits, and B waits behind it to
    // keep the order. B is therefore pressed a frame later.
    EXPECT_FALSE(player.GetButton("B"));
    EXPECT_EQ(Watch("B", 3), "PR-");

    for (int tap = 0; tap < 3; ++tap) pad.Tap(PadButton::A);
    // A release and the next press can share a frame, so three taps take three frames of P and one
    // of R.
    EXPECT_EQ(Watch("A", 5), "PPPR-");

    for (const float pull : {0.6f, 1.0f, 0.3f, 0.0f}) pad.SetRightTrigger(pull);
    // Four trigger positions make just one press and one release: a change that does not cross the
    // press point needs no frame of its own.
    EXPECT_EQ(Watch("Jump", 3), "PR-");
}

TEST_F(Inputs, TheDeadZoneKeepsTheDirectionAndTheLegacyAxesFollow) {
    pad.SetLeftStick({0.1f, -0.1f});
    pad.SetLeftTrigger(0.5f);
    RunFrames(1);
    // The stick is only about 0.14 from its centre, inside the dead zone, so the result is exactly
    // zero. The trigger's half pull comes through unchanged.
    EXPECT_EQ(Input::LegacyAxes(), Vector2::Zero);
    EXPECT_NEAR(Pads::GetAxis(PadAxis::LeftTrigger), 0.5f, 1e-3f);

    // This vector has length 1, so it must come out with the same direction and full length.
    pad.SetLeftStick({0.6f, -0.8f});
    RunFrames(1);
    EXPECT_TRUE(Near(Input::LegacyAxes(), {0.6f, -0.8f}, 1e-3f));

    pad.ReleaseAll();
    player.SetOnScreenValue("Move Horizontal", -0.5f);
    RunFrames(1);
    EXPECT_EQ(Input::LegacyAxes(), (Vector2{-0.5f, 0}));
}

TEST_F(Inputs, AMapThatIsOffIsSilentAndComesBackWithoutAPress) {
    player.SetMapsEnabled(false, ControllerType::Joystick, 0);
    pad.Press(PadButton::B);
    EXPECT_EQ(Watch("B", 2), "--");
    // The same pad button still drives "Back", so only the one map has gone quiet.
    EXPECT_TRUE(player.GetButton("Back"));

    player.SetMapsEnabled(true, ControllerType::Joystick, 0);
    // The button was down all along, so it reads as held from the first frame, without a P.
    EXPECT_EQ(Watch("B", 2), "HH");
}

TEST_F(Inputs, PadsComeAndGoAndLetGoOfWhatTheyHeld) {
    using enum PadEvent::Kind;
    std::vector<PadEvent::Kind> heard;
    Pads::AddListener(player, [&](const PadEvent& event) { heard.push_back(event.kind); });
    VirtualPad second;
    second.Press(PadButton::A);
    EXPECT_EQ(Watch("A", 1), "P");
    pad.Tap(PadButton::X);
    second.Unplug();
    // The tap of X needs two frames, and unplugging is queued behind it. A is thus held for one
    // more frame, then released by the loss of its pad.
    EXPECT_EQ(Watch("A", 2), "HR");
    EXPECT_THAT(heard, testing::ElementsAre(Connected, Connected, Disconnecting, Disconnected));

    second.Plug();
    second.Tap(PadButton::A);
    EXPECT_EQ(Watch("A", 2), "PR");
    // The listener refers to the local vector heard, so it has to go before the test returns.
    Pads::RemoveListeners(player);
}

TEST_F(Inputs, EachMotorRunsForItsOwnTime) {
    RunFrames(1);
    // The arguments are motor, strength and seconds, where 0 seconds means until stopped. Motor 0
    // is the heavy one and motor 1 the light one.
    player.SetVibration(0, 1, 0);
    player.SetVibration(1, 0.5f, 1);
    RunSeconds(0.9f);
    EXPECT_NEAR(pad.LastRumble().light, 0.5f, 1e-3f);
    RunSeconds(0.2f);
    EXPECT_EQ(pad.LastRumble().light, 0);
    EXPECT_EQ(pad.LastRumble().heavy, 1);
    player.StopVibration();
    EXPECT_EQ(pad.LastRumble().heavy, 0);
}

TEST_F(Inputs, FingersKeepTheirIdsAndPassThroughTheirPhases) {
    Finger thumb, index;
    thumb.Press({100, 50});
    // The index finger goes down and up before any frame runs. Its touch still has to show as
    // Began in one frame and Ended in the next.
    index.Tap({900, 600});
    thumb.MoveTo({130, 90});
    RunFrames(1);
    ASSERT_EQ(Input::Touches().size(), 2u);
    EXPECT_EQ(Input::Touches()[1].phase, TouchPhase::Began);
    EXPECT_EQ(Input::Touches()[1].fingerId, 1);
    EXPECT_TRUE(Near(Input::Touches()[1].position, {900, 600}, 0.01f));

    RunFrames(1);
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Moved);
    // The thumb went from (100, 50) to (130, 90).
    EXPECT_TRUE(Near(Input::Touches()[0].delta, {30, 40}, 0.01f));
    EXPECT_EQ(Input::Touches()[1].phase, TouchPhase::Ended);

    RunFrames(1);
    ASSERT_EQ(Input::Touches().size(), 1u);
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Stationary);
}

TEST_F(Inputs, LosingTheFocusReleasesKeysAndCancelsTouches) {
    Finger().Press({10, 10});
    Keyboard::Press(KeyCode::Space);
    EXPECT_EQ(Watch("Jump", 1), "P");
    SetWindowFocus(false);
    EXPECT_EQ(Watch("Jump", 1), "R");
    // The finger was never lifted, so its touch ends as Canceled and not as Ended.
    EXPECT_EQ(At(Input::Touches(), 0).phase, TouchPhase::Canceled);
}

TEST_F(Inputs, ACallbackThatThrowsIsLoggedAndOneWhoseOwnerIsGoneIsDropped) {
    SceneObject& owner = SceneObject::Create("Listener");
    std::vector<float> heard;
    // There is no action "Dance", so this throws on each press. The callback added after it must
    // be called all the same.
    player.AddCallback(owner, "Move Vertical", ActionEvent::Pressed, [&](float) { player.GetAxis("Dance"); });
    player.AddCallback(owner, "Move Vertical", ActionEvent::AxisActiveOrJustInactive,
                       [&](float value) { heard.push_back(value); });
    Keyboard::Tap(KeyCode::S);
    RunFrames(4);
    EXPECT_TRUE(TookError({"no action \"Dance\""}));

    DestroyImmediately(owner);
    Keyboard::Tap(KeyCode::S);
    RunFrames(2);
    // S is the negative key: -1 while it is down, then 0 once as it is let go. The second tap adds
    // nothing, because the owner is gone.
    EXPECT_THAT(heard, testing::ElementsAre(-1, 0));
}

TEST_F(Inputs, ABindingToAnUnknownActionNamesItsPlace) {
    std::string text = Files::ReadData("input_map.json");
    // The search includes "key" to hit a binding rather than another mention of Jump. The 6
    // characters replaced are the name with its quotes.
    text.replace(text.find("\"Jump\", \"key\""), 6, "\"Leap\"");
    EXPECT_THAT([&] { InputMap::Read(Document("map.json", text).Top()); },
                testing::ThrowsMessage<DataError>(testing::ContainsRegex("map.json.*Default.*Leap")));
}

TEST_F(Inputs, ABusyFrameAllocatesNothing) {
    // Lets first-time allocations happen before the count starts.
    RunFrames(2);
    pad.SetLeftStick({1, 0});
    Keyboard::Tap(KeyCode::Space);
    EXPECT_EQ(AllocationsIn([&] { RunFrames(3); }), 0u);
}

}  // namespace
