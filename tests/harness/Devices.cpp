/*
 * Feeds made-up input to the engine through SDL. The pad is a virtual joystick whose state is set
 * and then polled at once, while keys, mouse, fingers and window focus are events pushed straight
 * onto SDL's queue. Positions count from the lower left and are turned over here, since SDL counts
 * from the top. The pad's setters work only between Plug and Unplug and throw otherwise.
 */
#include "harness/Devices.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "engine/input/KeyTable.h"
#include "engine/platform/Screen.h"

using namespace engine;

namespace {

// Counts on DPadRight being the last button; one added after it would be neither declared to SDL
// nor let go by ReleaseAll.
constexpr int ButtonCount = static_cast<int>(PadButton::DPadRight) + 1;
constexpr SDL_TouchID TouchScreenId = 1;

SDL_Joystick* Joystick(SDL_JoystickID id) {
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(id);
    if (!joystick) throw Error("the virtual pad is not plugged in");
    return joystick;
}

void SendKey(KeyCode key, bool down, bool repeat = false) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat;
    const auto known = std::ranges::find(KeyTable(), key, &KeyInfo::code);
    event.key.keysym.scancode = At(KeyTable(), known - KeyTable().begin()).scancode;
    SDL_PushEvent(&event);
}

}  // namespace

void VirtualPad::Plug() {
    // Makes a second call harmless while the pad is plugged in.
    if (instanceId >= 0) return;
    SDL_VirtualJoystickDesc description{};
    description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    description.naxes = SDL_CONTROLLER_AXIS_MAX;
    description.nbuttons = ButtonCount;
    description.name = "Virtual Pad";
    // SDL hands this pointer back to the callback, so the pad must stay at one address while
    // plugged in; that is why it can't be copied.
    description.userdata = &rumble;
    // Scales 16-bit strengths to 0..1, so 65535 becomes 1. Returning 0 tells SDL that it worked.
    description.Rumble = [](void* last, Uint16 heavy, Uint16 light) {
        constexpr float Full = SDL_MAX_UINT16;
        *static_cast<Rumble*>(last) = {heavy / Full, light / Full};
        return 0;
    };

    // SDL reports only on a pad that is open, and the engine will not open it before the next frame.
    const int index = SDL_JoystickAttachVirtualEx(&description);
    if (index < 0 || !SDL_GameControllerOpen(index)) throw Error(std::string("no virtual pad: ") + SDL_GetError());
    // The instance id stays with the device, while its index can shift as others come and go.
    instanceId = SDL_JoystickGetDeviceInstanceID(index);

    // Until a trigger has moved once, SDL takes a half pull for its true place of rest.
    ReleaseAll();
    // A pull of 0.001 becomes raw -32702, a real move away from the -32768 that ReleaseAll set,
    // and 0 goes back there.
    for (const float pull : {0.001f, 0.0f}) SetLeftTrigger(pull), SetRightTrigger(pull);
}

void VirtualPad::Unplug() {
    // The id is cleared first, so the destructor does nothing after an explicit Unplug. If SDL's
    // controllers have already been shut down, there is nothing left to detach.
    const SDL_JoystickID id = std::exchange(instanceId, -1);
    if (id < 0 || !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (SDL_JoystickGetDeviceInstanceID(index) == id) SDL_JoystickDetachVirtual(index);
    }
    SDL_GameControllerClose(SDL_GameControllerFromInstanceID(id));
}

void VirtualPad::SetLeftStick(Vector2 position) {
    SetAxis(PadAxis::LeftX, position.x);
    SetAxis(PadAxis::LeftY, position.y);
}

void VirtualPad::SetRightStick(Vector2 position) {
    SetAxis(PadAxis::RightX, position.x);
    SetAxis(PadAxis::RightY, position.y);
}

// Sticks take -1..1 and triggers 0..1. SDL's y axis points down, so LeftY 0.5 is sent as -16384; a
// trigger rests at the low end, so a half pull is sent as 0. A full 1 comes to 32768, which the
// clamp brings to 32767 before the cast could wrap it.
void VirtualPad::SetAxis(PadAxis axis, float value) {
    if (axis == PadAxis::LeftY || axis == PadAxis::RightY) value = -value;
    if (axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger) value = value * 2 - 1;
    const int raw = Math::ClampInt(Math::RoundToInt(value * 32768), SDL_JOYSTICK_AXIS_MIN, SDL_JOYSTICK_AXIS_MAX);
    SDL_JoystickSetVirtualAxis(Joystick(instanceId), static_cast<int>(axis), static_cast<Sint16>(raw));
    SDL_JoystickUpdate();
}

void VirtualPad::Set(PadButton button, bool held) {
    SDL_JoystickSetVirtualButton(Joystick(instanceId), static_cast<int>(button), held ? SDL_PRESSED : SDL_RELEASED);
    // Has SDL notice the change now; otherwise the press and release of a Tap would cancel out
    // before the next poll.
    SDL_JoystickUpdate();
}

void VirtualPad::ReleaseAll() {
    for (int axis = 0; axis < SDL_CONTROLLER_AXIS_MAX; ++axis) SetAxis(static_cast<PadAxis>(axis), 0);
    for (int button = 0; button < ButtonCount; ++button) Release(static_cast<PadButton>(button));
}

void Keyboard::Press(KeyCode key) { SendKey(key, true); }
void Keyboard::Release(KeyCode key) { SendKey(key, false); }
void Keyboard::Tap(KeyCode key) { Press(key), Release(key); }
void Keyboard::Repeat(KeyCode key) { SendKey(key, true, true); }

void Mouse::Click(Vector2 at) {
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = Math::RoundToInt(at.x);
        // On a screen 720 high, a y of 100 becomes 620.
        event.button.y = Screen::Height() - Math::RoundToInt(at.y);
        SDL_PushEvent(&event);
    }
}

void Finger::Press(Vector2 at) { position = at, Send(SDL_FINGERDOWN); }
void Finger::MoveTo(Vector2 to) { position = to, Send(SDL_FINGERMOTION); }
void Finger::Release() { Send(SDL_FINGERUP); }

void Finger::Send(std::uint32_t eventType) const {
    SDL_Event event{};
    event.type = eventType;
    event.tfinger.touchId = TouchScreenId;
    event.tfinger.fingerId = id;
    // SDL wants touches as fractions of the window from its top left: a y of 180 on a height of
    // 720 becomes 0.75.
    event.tfinger.x = position.x / Screen::Size().x;
    event.tfinger.y = 1 - position.y / Screen::Size().y;
    SDL_PushEvent(&event);
}

void SetWindowFocus(bool focused) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = focused ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&event);
}
