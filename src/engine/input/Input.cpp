/*
 * Holds the state of the keys, the fingers and the mouse in file-wide variables. TryApply feeds
 * SDL events into it, and BeginFrame ages it by clearing presses, dropping finished touches and
 * setting the others to Stationary. An event that would hide something from the current frame is
 * refused with false, and must be applied again after the next BeginFrame.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "engine/input/Devices.h"
#include "engine/input/KeyTable.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Time.h"

namespace engine::Input {
namespace {

std::array<InputControl, static_cast<int>(KeyCode::RightAlt) + 1> keys;

using FingerKey = std::pair<SDL_TouchID, SDL_FingerID>;
std::vector<Touch> touches;
// Entries are not cleared when a touch ends, so one has a meaning only while a touch with its
// number is listed.
std::vector<FingerKey> fingers;  ///< By `Touch::fingerId`.
bool wasTouched = false;
Vector2 pointer;
std::optional<Touch> mouseTouch;
// Minus infinity makes the idle time infinite until the mouse is first used.
float mouseUsedAt = -Math::Infinity;

bool TryApplyKey(const SDL_KeyboardEvent& event) {
    const auto key = std::ranges::find(KeyTable(), event.keysym.scancode, &KeyInfo::scancode);
    // True means dealt with: a key that is not in the table is dropped, not kept for the next
    // frame.
    if (key == KeyTable().end() || key->code == KeyCode::None) return true;
    InputControl& control = At(keys, key->code);
    // SDL calls a press a repeat where it holds the key already, as it may from before the window had the keyboard:
    // to a key that is not held here, it is a press all the same.
    if (event.repeat && control.held) return true;
    // A release in the same frame as its press is refused here, which keeps a short tap visible
    // for one frame.
    return control.TrySet(event.type == SDL_KEYDOWN ? 1 : 0);
}

/// Whether SDL has a touch device of which `accepts(id, is a screen)` holds.
template <class Accepts> bool AnyTouchDevice(Accepts accepts) {
    for (int i = 0; i < SDL_GetNumTouchDevices(); ++i) {
        const SDL_TouchID id = SDL_GetTouchDevice(i);
        if (accepts(id, SDL_GetTouchDeviceType(id) == SDL_TOUCH_DEVICE_DIRECT)) return true;
    }
    return false;
}

bool IsTrackpad(SDL_TouchID device) {
    return AnyTouchDevice([&](SDL_TouchID id, bool isScreen) { return id == device && !isScreen; });
}

void BeginTouch(FingerKey finger, Vector2 position) {
    // Finished touches keep their numbers until BeginFrame removes them. With 0 and 2 listed, the
    // new touch gets 1.
    int id = 0;
    while (std::ranges::count(touches, id, &Touch::fingerId) > 0) ++id;
    if (id >= CountOf(fingers)) fingers.resize(id + 1);
    fingers[id] = finger;
    touches.push_back({id, TouchPhase::Began, position});
    wasTouched = true;
}

bool TryApplyFinger(const SDL_TouchFingerEvent& event) {
    if (IsTrackpad(event.touchId)) return true;
    const FingerKey finger{event.touchId, event.fingerId};
    // SDL gives fingers in 0..1 from the upper left. On a screen of 1000 by 500, (0.25, 0.2)
    // becomes (250, 400).
    const Vector2 position = Scaled({event.x, 1 - event.y}, Screen::Size());
    // Finished touches are passed over, so a finger that lifts and lands again within a frame
    // begins a second touch beside the ended one.
    const auto touch = std::ranges::find_if(
        touches, [&](const Touch& candidate) { return !candidate.IsOver() && fingers[candidate.fingerId] == finger; });

    if (touch != touches.end()) {
        // Even a movement has to wait, or it would overwrite Began before any frame has seen it.
        if (touch->phase == TouchPhase::Began) return false;
        touch->phase = event.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
        // Several events in one frame add up: from 10 to 14 and on to 19 makes a delta of 9.
        touch->delta += position - std::exchange(touch->position, position);
    } else if (event.type == SDL_FINGERDOWN) {
        BeginTouch(finger, position);
    }
    pointer = position;
    return true;
}

void MoveMouse(int x, int y) {
    // Mouse events count in window units from the top, so both axes are scaled to pixels and y is
    // turned over.
    pointer = {x * Screen::Density(), Screen::Size().y - y * Screen::Density()};
    mouseUsedAt = Time::UnscaledNow();
    // A press that is still new keeps its phase and its starting point. The distance missed here
    // enters the delta with the next movement, as the touch's position has not moved along.
    if (!mouseTouch || mouseTouch->phase == TouchPhase::Began || mouseTouch->IsOver()) return;
    mouseTouch->phase = TouchPhase::Moved;
    mouseTouch->delta += pointer - std::exchange(mouseTouch->position, pointer);
}

bool TryApplyMouseButton(const SDL_MouseButtonEvent& event) {
    // SDL reports the first finger as a mouse too.
    if (event.button != SDL_BUTTON_LEFT || event.which == SDL_TOUCH_MOUSEID) return true;
    // An ended touch also blocks the button until BeginFrame clears it, so a quick second click
    // cannot replace the first one's end.
    if (mouseTouch && (mouseTouch->phase == TouchPhase::Began || mouseTouch->IsOver())) return false;
    // Moves first, so that a new press begins where the click was.
    MoveMouse(event.x, event.y);
    if (event.type == SDL_MOUSEBUTTONDOWN && !mouseTouch) mouseTouch = {-1, TouchPhase::Began, pointer};
    else if (event.type == SDL_MOUSEBUTTONUP && mouseTouch) mouseTouch->phase = TouchPhase::Ended;
    return true;
}

}  // namespace

const InputControl& ControlOf(KeyCode key) {
    const auto index = static_cast<std::size_t>(key);
    // A code beyond the table reads the first control instead of memory past the array. A negative
    // one turns into a huge index and ends up there too.
    return keys[index < keys.size() ? index : 0];
}

bool GetKey(KeyCode key) { return ControlOf(key).held; }
bool GetKeyDown(KeyCode key) { return ControlOf(key).pressed; }
bool GetKeyUp(KeyCode key) { return ControlOf(key).released; }

std::span<const Touch> Touches() { return touches; }
Vector2 PointerPosition() { return pointer; }
std::optional<Touch> MouseTouch() { return mouseTouch; }
float MouseIdleTime() { return Time::UnscaledNow() - mouseUsedAt; }

bool HasTouchScreen() {
    return wasTouched ||
           AnyTouchDevice([](SDL_TouchID id, bool isScreen) { return isScreen && id != SDL_MOUSE_TOUCHID; });
}

void BeginFrame() {
    for (InputControl& key : keys) key.BeginFrame();
    if (mouseTouch && mouseTouch->IsOver()) mouseTouch.reset();
    // Building the touch anew from three fields also sets its delta back to zero.
    if (mouseTouch) mouseTouch = {mouseTouch->fingerId, TouchPhase::Stationary, mouseTouch->position};
    // Finished touches must go before the loop below, which would make them Stationary and so
    // bring them back to life.
    std::erase_if(touches, std::mem_fn(&Touch::IsOver));
    for (Touch& touch : touches) {
        touch.phase = TouchPhase::Stationary;
        touch.delta = Vector2::Zero;
    }
}

bool TryApply(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: return TryApplyKey(event.key);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return TryApplyFinger(event.tfinger);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return TryApplyMouseButton(event.button);
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) MoveMouse(event.motion.x, event.motion.y);
            return true;
        default: return true;
    }
}

bool TryReleaseAll() {
    // A key or a touch that began in this frame is seen before it is let go, as a quick tap is.
    const auto began = [](const Touch& touch) { return touch.phase == TouchPhase::Began; };
    if (std::ranges::any_of(keys, &InputControl::pressed) || std::ranges::any_of(touches, began) ||
        (mouseTouch && began(*mouseTouch)))
        return false;
    ReleaseAll();
    return true;
}

void ReleaseAll() {
    // Uses Set, not TrySet, so even a press that no frame has seen is let go.
    for (InputControl& key : keys) key.Set(0);
    if (mouseTouch) mouseTouch->phase = TouchPhase::Canceled;
    // A finger that began in this frame is removed outright, since cancelling it would leave a
    // touch that was never seen to begin.
    std::erase_if(touches, [](const Touch& touch) { return touch.phase == TouchPhase::Began; });
    for (Touch& touch : touches) {
        if (!touch.IsOver()) touch.phase = TouchPhase::Canceled;
    }
}

}  // namespace engine::Input
