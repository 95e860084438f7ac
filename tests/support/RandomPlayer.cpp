/*
 * Makes up input for one frame at a time: pad, menus, keys, fingers, window focus and then the
 * length of the frame, which is run last. All choices draw from the one generator in a fixed
 * order, so adding, removing or moving a draw changes the game that every seed gives. Input stays
 * as it was set until a later draw changes it, which is why `LetGo` has to release everything.
 */
#include "support/RandomPlayer.h"

#include <cstdlib>

#include "devtools/menu/DM.h"
#include "engine/platform/Screen.h"
#include "game/flow/PauseMenu.h"
#include "harness/Harness.h"

using namespace engine;

namespace {

constexpr float UsualFrame = 1.0f / 30, ShortestFrame = 0.001f, LongestFrame = 1.0f / 3;

constexpr PadButton PowerButtons[] = {PadButton::A, PadButton::B, PadButton::X, PadButton::Y};
// Down and right are listed twice, so each is drawn 2 times in 8 and the others once, and the walk
// drifts onward through a menu instead of hovering at its start.
constexpr PadButton MenuButtons[] = {PadButton::DPadUp,   PadButton::DPadDown,  PadButton::DPadDown,
                                     PadButton::DPadLeft, PadButton::DPadRight, PadButton::DPadRight,
                                     PadButton::A,        PadButton::B};
constexpr KeyCode Keys[] = {KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D,       KeyCode::Space,    KeyCode::F,
                            KeyCode::E, KeyCode::R, KeyCode::Q, KeyCode::UpArrow, KeyCode::LeftArrow};

auto OneOf(const auto& choices, Random& random) { return choices[random.RangeInt(0, CountOf(choices))]; }

// A parent is visited before its children, and each child's whole subtree before the next child.
void VisitTree(const Transform& root, const std::function<void(const Transform&)>& visit) {
    visit(root);
    for (const Transform* child : root.Children()) VisitTree(*child, visit);
}

}  // namespace

int RandomPlayer::SeedFromEnvironment() {
    const char* seed = std::getenv("RANDOM_PLAY_SEED");
    // Text that does not start with a number gives 0, the same as no variable at all.
    return seed ? std::atoi(seed) : 0;
}

void RandomPlayer::PlayFrame() {
    UsePad();
    UseMenus();
    UseKeys();
    UseFingers();
    if (Chance(0.005f)) SetWindowFocus(false), SetWindowFocus(true);
    harness.frameTime = NextFrameTime();
    harness.RunFrames(1);
}

void RandomPlayer::LetGo() {
    pad.ReleaseAll();
    for (const KeyCode key : Keys) Keyboard::Release(key);
    for (Touch& touch : touches) {
        // Only fingers that are down are released, and the flag is cleared along with it, so play
        // can go on afterwards.
        if (std::exchange(touch.isDown, false)) touch.finger.Release();
    }
    harness.frameTime = UsualFrame;
    // The releases take effect in these frames, before the menu is looked at.
    harness.RunFrames(2);
    if (Kestrom::DM::IsVisible()) pad.Tap(PadButton::Back);
    harness.RunFrames(2);
    // Set after the last frame run here, so that nothing in those frames can change it again.
    Time::SetScale(1);
}

void RandomPlayer::UsePad() {
    // Levels lie ahead, so the stick leans that way.
    if (Chance(0.08f)) pad.SetLeftStick(Normalized(random.InsideUnitCircle() + Vector2{0, 0.5f}));
    if (Chance(0.01f)) pad.SetLeftStick({});
    if (Chance(0.1f)) pad.SetRightStick(random.InsideUnitCircle());
    if (Chance(0.05f)) pad.SetLeftTrigger(Chance(0.4f) ? random.Value() : 0);
    if (Chance(0.05f)) pad.SetRightTrigger(Chance(0.4f) ? 1 : 0);
    // Each button is let go with a chance of 0.2 × 1/4 × 1/2 = 0.025 a frame, so by this draw
    // alone it is held for some 40 frames.
    if (Chance(0.2f)) {
        const PadButton button = OneOf(PowerButtons, random);
        pad.Set(button, Chance(0.5f));
    }
}

/// A visit to a menu is short, or little of the time would go to the level.
void RandomPlayer::UseMenus() {
    if (framesLeftInMenu > 0) {
        --framesLeftInMenu;
        if (Chance(0.5f)) pad.Tap(OneOf(MenuButtons, random));
    } else if (Kestrom::DM::IsVisible() || PauseMenu::Paused) {
        // Once the visit is over, the closing button is tapped in about one frame in ten until
        // nothing is open. The debug menu is asked about first, so with both open it closes before
        // the pause menu.
        if (Chance(0.1f)) pad.Tap(Kestrom::DM::IsVisible() ? PadButton::Back : PadButton::Start);
    } else if (Chance(0.015f)) {
        framesLeftInMenu = random.RangeInt(10, 40);
        pad.Tap(Chance(0.5f) ? PadButton::Start : PadButton::Back);
    }
}

void RandomPlayer::UseKeys() {
    if (!Chance(0.1f)) return;
    const KeyCode key = OneOf(Keys, random);
    // Releases outnumber presses four to one, so few keys are down at a time.
    Chance(0.2f) ? Keyboard::Press(key) : Keyboard::Release(key);
}

void RandomPlayer::UseFingers() {
    for (auto& [finger, isDown] : touches) {
        // A finger stays down for about 7 frames (1 / 0.15) and up for about 67 (1 / 0.015).
        if (Chance(isDown ? 0.15f : 0.015f)) {
            isDown = !isDown;
            isDown ? finger.Press(ScreenPoint()) : finger.Release();
        } else if (isDown && Chance(0.3f)) {
            finger.MoveTo(ScreenPoint());
        }
    }
}

float RandomPlayer::NextFrameTime() {
    // Shortest and longest get 5% of frames each. Of the other 90%, a fifth (18%) get a random
    // length and the remaining 72% the usual one.
    if (Chance(0.1f)) return Chance(0.5f) ? ShortestFrame : LongestFrame;
    return Chance(0.2f) ? random.Range(ShortestFrame, LongestFrame) : UsualFrame;
}

// Braces evaluate from left to right, so x takes its number before y and a seed gives the same
// points everywhere.
Vector2 RandomPlayer::ScreenPoint() { return {random.Value() * Screen::Size().x, random.Value() * Screen::Size().y}; }

void ForEachTransform(const std::function<void(const Transform&)>& visit) {
    for (const Transform* root : SceneObject::Roots()) VisitTree(*root, visit);
}
