/*
 * Takes devices away from a running game and checks that it carries on: a pad, the keyboard focus,
 * the window's area and the sound card. The two input tests first bring the player into the air,
 * so that input which stuck would keep her from coming to rest.
 */
#include <cstdlib>

#include "engine/audio/Audio.h"
#include "game/flow/BuildIndex.h"
#include "game/flow/PauseMenu.h"
#include "harness/Capture.h"
#include "support/Playground.h"

using namespace engine;

namespace {

class Devices : public Playground {
protected:
    // Landing is not enough, as a stuck stick could still move her along the ground. She gets 1.5
    // seconds to settle and may then shift by about 0.05 at most in half a second.
    void ExpectHerToComeToRest() {
        EXPECT_TRUE(RunUntil(IsGrounded, 1.8f)) << "she flies on";
        RunSeconds(1.5f);
        const Vector3 at = Position();
        RunSeconds(0.5f);
        EXPECT_TRUE(IsNear(Position(), at, 0.05f));
    }
};

TEST_F(Devices, APadUnpluggedInFlightLetsGoAndWorksWhenItIsBack) {
    pad.SetLeftStick({0, 1});
    pad.SetRightTrigger(1);
    RunSeconds(0.7f);
    ASSERT_FALSE(IsGrounded());
    // The stick and the trigger are still pushed, so only the unplugging can let go of them.
    pad.Unplug();
    ExpectHerToComeToRest();

    pad.Plug();
    RunFrames(1);
    pad.SetRightTrigger(1);
    RunSeconds(0.7f);
    EXPECT_FALSE(IsGrounded());
}

TEST_F(Devices, KeysThatAreDownWhenTheFocusGoesDoNotStick) {
    Keyboard::Press(KeyCode::W);
    Keyboard::Press(KeyCode::Space);
    RunSeconds(0.7f);
    ASSERT_FALSE(IsGrounded());
    SetWindowFocus(false);
    RunFrames(2);
    SetWindowFocus(true);
    ExpectHerToComeToRest();
}

using OddDevices = GameTest;

TEST_F(OddDevices, AWindowOfOnePixelComesBackAsItWas) {
    VirtualPad pad;
    ResizeWindow(320, 180);
    LoadScene(BuildIndex::FirstLevel);
    RunSeconds(4);
    // The game is paused so that the pictures before and after show the same moment.
    pad.Tap(PadButton::Start);
    RunSeconds(1);
    ASSERT_TRUE(PauseMenu::Paused);
    const Picture before = Capture(*this);

    for (const Vector2Int size : {Vector2Int{1, 1}, {0, 0}, {1, 400}, {400, 1}}) {
        ResizeWindow(size.x, size.y);
        DrawFrame();
    }
    ResizeWindow(320, 180);
    DrawFrame();
    const Picture after = Capture(*this);
    ASSERT_EQ(after.pixels.size(), before.pixels.size());
    // Fewer than one in twenty may differ noticeably.
    EXPECT_LT(after.CountDifferences(before, 0.1f), CountOf(before.pixels) / 20);
}

TEST_F(OddDevices, WithNoSoundCardTheGameWarnsAndPlaysOn) {
    // OpenAL Soft tries only the drivers named here, so the sound is stopped and started again to
    // come up without a device.
    setenv("ALSOFT_DRIVERS", "none", 1);
    Audio::Stop();
    Audio::Start(false);
    EXPECT_TRUE(Logged("No sound device"));

    LoadScene(BuildIndex::FirstLevel);
    RunSeconds(1);
    SetWindowFocus(false);
    RunFrames(1);
    SetWindowFocus(true);
    RunFrames(1);
    // Sound events go on being tracked although no source exists to play them.
    EXPECT_GT(Audio::GetStatistics().events, 0);
    EXPECT_EQ(Audio::GetStatistics().sources, 0);
}

}  // namespace
