/*
 * Puts a touch joystick and a touch button on a canvas, works them with two simulated fingers and
 * checks the actions that the input system reports. The fixture loads that scene before each test
 * and compares the joystick's two actions as one vector. After a press or a move, the tests run a
 * frame before they read the stick.
 */
#include "engine/input/Input.h"
#include "engine/input/InputPlayer.h"
#include "engine/ui/OnScreenControls.h"
#include "harness/Capture.h"
#include "harness/Devices.h"
#include "support/Fixtures.h"

using namespace engine;

namespace {

// Both follow from the scene below, where the anchor is also the point of the rectangle that gets
// placed: the 400 by 400 stick in the corner has its middle at 200, 200, and the button at 800,
// 100, with its default size of 100, at 850, 150.
constexpr Vector2 StickCentre{200, 200}, ButtonCentre{850, 150};

class OnScreenControls : public EngineTest {
protected:
    void SetUp() override {
        LoadSceneText(R"([{ "tag": "MainCamera", "Camera": { "clear": "Color" } },
          { "Canvas": { "referenceSize": [0, 0] }, "children": [
            { "name": "Stick", "RectTransform": { "anchor": [0, 0], "sizeDelta": [400, 400] },
              "TouchJoystick": { "horizontalAction": "Move Horizontal", "verticalAction": "Move Vertical",
                                 "reach": 100, "deadZone": 0.2, "base": "Base" },
              "children": [{ "name": "Base", "RectTransform": {} }] },
            { "name": "Fly", "RectTransform": { "anchor": [0, 0], "anchoredPosition": [800, 100] },
              "TouchButton": { "action": "Jump", "horizontalAction": "Singing Horizontal" }, "Image": {} }] }])");
        RunFrames(1);
    }

    static InputPlayer& Actions() { return *InputPlayer::Find(0); }
    static testing::AssertionResult StickIs(float x, float y) {
        return IsNear({Input::LegacyAxes().x, Input::LegacyAxes().y, 0}, {x, y, 0}, 0.01f);
    }

    Finger left, right;
};

TEST_F(OnScreenControls, TheStickTiltsPastItsDeadZoneAndNoFurtherThanItsReach) {
    left.Press(StickCentre);
    RunFrames(1);
    // The tilt is the drag over the reach of 100, cut at 1, and what lies past the dead zone is
    // stretched over the full range. 15 is 0.15 and gives nothing, 60 gives (0.6 - 0.2) / (1 -
    // 0.2) = 0.5, and (300, 400), which is 500 long, keeps only its direction.
    for (const auto& [drag, axes] :
         {std::pair<Vector2, Vector2>{{15, 0}, {0, 0}}, {{0, -60}, {0, -0.5f}}, {{300, 400}, {0.6f, 0.8f}}}) {
        left.MoveTo(StickCentre + drag);
        RunFrames(1);
        EXPECT_TRUE(StickIs(axes.x, axes.y));
    }
}

TEST_F(OnScreenControls, AFloatingStickComesToTheFingerAndGoesBack) {
    Find<TouchJoystick>("Stick").floating = true;
    left.Press({350, 50});
    RunFrames(1);
    // Measured from the resting place at 200, 200, this press would already tilt the stick.
    EXPECT_TRUE(StickIs(0, 0));
    left.MoveTo({250, 50});
    RunFrames(1);
    EXPECT_TRUE(StickIs(-1, 0));
    left.Release();
    RunFrames(1);
    EXPECT_EQ(Find<RectTransform>("Base").ScreenPosition(), StickCentre);
}

TEST_F(OnScreenControls, TwoFingersHoldTwoControlsUntilSomethingEndsTheirHold) {
    // Each entry is called with true to end the hold and with false to undo that. The emptied
    // scene is not brought back and other entries look up its controls, so it has to stay last.
    const std::pair<const char*, std::function<void(bool)>> endings[] = {
        {"lifted", [&](bool ends) { ends ? (left.Release(), right.Release()) : void(); }},
        {"cancelled", [](bool ends) { SetWindowFocus(!ends); }},
        {"switched off", [](bool ends) { Find("Fly").GetTransform().Parent()->Owner().SetActive(!ends); }},
        {"locked", [](bool ends) { Find<Control>("Fly").interactable = Find<Control>("Stick").interactable = !ends; }},
        {"scene gone", [&](bool ends) { ends ? LoadSceneText("[]") : void(); }}};
    for (const auto& [name, setEnded] : endings) {
        SCOPED_TRACE(name);
        left.Press(StickCentre + Vector2{0, 150});
        right.Press(ButtonCentre);
        RunFrames(1);
        EXPECT_TRUE(Actions().GetButtonDown("Jump"));
        // The finger slides to 1050, well off the button, which ends at 900, and must still hold
        // it.
        right.MoveTo(ButtonCentre + Vector2{200, 0});
        RunFrames(1);
        EXPECT_TRUE(StickIs(0, 1));
        EXPECT_TRUE(Actions().GetButton("Jump"));
        EXPECT_FLOAT_EQ(Actions().GetAxis("Singing Horizontal"), 1);

        setEnded(true);
        RunFrames(1);
        EXPECT_TRUE(StickIs(0, 0));
        EXPECT_FALSE(Actions().GetButton("Jump"));
        EXPECT_EQ(Actions().GetAxis("Singing Horizontal"), 0);

        setEnded(false);
        // Most endings leave the fingers down, and the next round needs fresh presses.
        left.Release(), right.Release();
        RunFrames(2);
    }
}

TEST_F(OnScreenControls, BeingSeenAndBeingTouchedAreSeparateSwitches) {
    TouchButton& button = Find<TouchButton>("Fly");
    for (const bool visible : {true, false}) {
        button.visible = visible;
        // The switches are set against each other, so a button that took one for the other would
        // fail.
        button.interactable = !visible;
        right.Tap(ButtonCentre);
        EXPECT_EQ(Luminance(Capture(*this).At(850, 150)) > 0.5f, visible);
        EXPECT_EQ(Actions().GetButtonDown("Jump"), !visible);
        RunFrames(1);
    }
}

}  // namespace
