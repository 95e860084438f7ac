/*
 * Merges the connected gamepads into one set of controls. Device events open and close pads; axis
 * and button events are stored in the pad they came from, and the furthest value over all pads
 * then goes to the shared `InputControl` that the getters read. `BeginFrame` comes before the
 * events of a frame, and an event that `TryApply` refuses is offered again in the next one. Motor
 * levels are shared too and go out to every open pad.
 */
#include "engine/input/Pads.h"

#include <SDL.h>

#include <algorithm>

#include "engine/input/Devices.h"
#include "engine/input/OwnedCallbacks.h"
#include "engine/math/Math.h"
#include "engine/platform/Log.h"
#include "engine/scene/Time.h"

namespace engine {

void Describe(TypeBuilder<PadAxis>& type) {
    using enum PadAxis;
    type.Values({{"LeftX", LeftX}, {"LeftY", LeftY}, {"RightX", RightX}, {"RightY", RightY}});
    type.Values({{"LeftTrigger", LeftTrigger}, {"RightTrigger", RightTrigger}});
}

void Describe(TypeBuilder<PadButton>& type) {
    using enum PadButton;
    type.Values({{"A", A}, {"B", B}, {"X", X}, {"Y", Y}, {"Back", Back}, {"Guide", Guide}, {"Start", Start}});
    type.Values({{"LeftStick", LeftStick}, {"RightStick", RightStick}});
    type.Values({{"LeftBumper", LeftBumper}, {"RightBumper", RightBumper}});
    type.Values({{"DPadUp", DPadUp}, {"DPadDown", DPadDown}, {"DPadLeft", DPadLeft}, {"DPadRight", DPadRight}});
}

namespace Pads {
namespace {

// Our axes and buttons have SDL's numbers. The controls of a pad are its axes, and then its buttons.
constexpr int AxisCount = static_cast<int>(PadAxis::RightTrigger) + 1;
constexpr int ButtonCount = static_cast<int>(PadButton::DPadRight) + 1;
constexpr int ControlCount = AxisCount + ButtonCount;
// SDL numbers further buttons after the D-pad, so the check is against DPAD_RIGHT and not SDL's
// maximum. With 6 axes and 15 buttons there are 21 controls; `TrySet` drops what lies beyond.
static_assert(AxisCount == SDL_CONTROLLER_AXIS_MAX && ButtonCount == SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1);

// Keeps its own values, so that letting go of a button on one pad does not release it while
// another pad still holds it.
struct Pad {
    SDL_JoystickID id = 0;
    SDL_GameController* device = nullptr;
    std::string name;
    std::array<float, ControlCount> values{};
};

// `until` is in unscaled time; infinity means that the motor has no end set.
struct Motor {
    float level = 0;
    float until = Math::Infinity;
};

bool takesVirtualOnly = false;
std::vector<Pad> pads;
std::array<InputControl, ControlCount> controls;
std::array<Motor, 2> motors;
OwnedCallbacks<std::function<void(const PadEvent&)>> listeners;

auto FindPad(SDL_JoystickID id) { return std::ranges::find(pads, id, &Pad::id); }

// Compares by distance from zero but keeps the sign: -0.8 on one pad beats 0.5 on another and
// gives -0.8. On a tie the earlier pad wins, and without pads the result is 0.
float FurthestOf(int control) {
    float furthest = 0;
    for (const Pad& pad : pads) {
        if (std::abs(pad.values[control]) > std::abs(furthest)) furthest = pad.values[control];
    }
    return furthest;
}

// False means that the control cannot take the change yet and the event must wait. The pad's value
// is stored even then, which does no harm, as the retry writes the same value. Events of pads that
// are not open, or of controls beyond ours, count as done.
bool TrySet(SDL_JoystickID id, int control, float value) {
    const auto pad = FindPad(id);
    if (pad == pads.end() || control >= ControlCount) return true;
    pad->values[control] = value;
    return controls[control].TrySet(FurthestOf(control));
}

// SDL's stick axes grow downwards, so Y is negated to make up positive. The raw range is -32768 to
// 32767, and -32768 / 32767 lies just outside -1, hence the clamp.
float ValueOf(const SDL_ControllerAxisEvent& event) {
    const bool pointsDown = event.axis == SDL_CONTROLLER_AXIS_LEFTY || event.axis == SDL_CONTROLLER_AXIS_RIGHTY;
    const int raw = pointsDown ? -event.value : event.value;
    return Math::Clamp(static_cast<float>(raw) / SDL_JOYSTICK_AXIS_MAX, -1, 1);
}

void Announce(PadEvent::Kind kind, const Pad& pad) {
    const PadEvent event{kind, pad.name, pad.id};
    listeners.RunEach([&](const auto& listener) { listener(event); });
}

// The index in SDL's event may be stale by now, so every device is looked at.
void OpenNewPads() {
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
        if (FindPad(id) != pads.end() || (takesVirtualOnly && !SDL_JoystickIsVirtual(index))) continue;
        SDL_GameController* device = SDL_IsGameController(index) ? SDL_GameControllerOpen(index) : nullptr;
        // What is not a gamepad or fails to open stays out of `pads`, so the next device that is
        // added has it tried again.
        if (!device) continue;
        const char* name = SDL_GameControllerName(device);
        Announce(PadEvent::Kind::Connected, pads.emplace_back(Pad{id, device, name ? name : ""}));
    }
}

void ClosePad(SDL_JoystickID id) {
    const auto found = FindPad(id);
    if (found == pads.end()) return;
    // A copy, because the last announcement needs the name and id after the entry is erased.
    const Pad pad = *found;
    Announce(PadEvent::Kind::Disconnecting, pad);
    SDL_GameControllerClose(pad.device);
    pads.erase(found);
    // Worked out again without this pad: what it alone held goes back to 0, and what another pad
    // holds stays. This comes before `Disconnected`, so listeners to that event read the new
    // state.
    for (int control = 0; control < ControlCount; ++control) controls[control].Set(FurthestOf(control));
    Announce(PadEvent::Kind::Disconnected, pad);
}

// SDL gives both motors one duration, so they run without one and are timed here.
void DriveMotors() {
    // Relies on `SetMotor` keeping the level in 0..1: 1 gives 65535 and 0.5 gives 32767. A higher
    // level would not fit in 16 bits.
    const auto speedOf = [](const Motor& motor) { return static_cast<Uint16>(motor.level * SDL_MAX_UINT16); };
    for (const Pad& pad : pads) SDL_GameControllerRumble(pad.device, speedOf(motors[0]), speedOf(motors[1]), 0);
}

}  // namespace

const InputControl& ControlOf(PadAxis axis) { return At(controls, axis); }
// Buttons sit behind the axes, so `A`, button 0, is control 6.
const InputControl& ControlOf(PadButton button) { return At(controls, AxisCount + static_cast<int>(button)); }

float GetAxis(PadAxis axis) { return ControlOf(axis).value; }
bool GetButton(PadButton button) { return ControlOf(button).held; }
bool GetButtonDown(PadButton button) { return ControlOf(button).pressed; }
bool GetButtonUp(PadButton button) { return ControlOf(button).released; }

void AddListener(const Object& owner, std::function<void(const PadEvent&)> listener) {
    listeners.Add(owner, std::move(listener));
}

void RemoveListeners(const Object& owner) { listeners.Remove(owner); }

void SetMotor(int motor, float level, float seconds) {
    if (motor < 0 || motor >= CountOf(motors)) return;
    // Replaces whatever the motor was doing, its end included. At time 10, half a second gives an
    // end of 10.5.
    motors[motor] = {level > 0 ? Math::Min(level, 1) : 0, seconds > 0 ? Time::UnscaledNow() + seconds : Math::Infinity};
    DriveMotors();
}

void StopMotors() {
    motors = {};
    DriveMotors();
}

void Start(bool virtualOnly) {
    takesVirtualOnly = virtualOnly;
    // Hints are set before the subsystem starts, so that they already hold when SDL looks for
    // devices. Background events let virtual pads report while no window has the focus.
    if (virtualOnly) {
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
    }
    SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
    // A failure is only logged; the game runs on without pads.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) Log::Warning("Gamepads will not work: {}", SDL_GetError());
}

void Stop() {
    // Must come first, while the devices are still open to receive the stop.
    StopMotors();
    while (!pads.empty()) ClosePad(pads.back().id);
}

void BeginFrame() {
    for (InputControl& control : controls) control.BeginFrame();
    for (int motor = 0; motor < CountOf(motors); ++motor) {
        // Setting the motor to 0 also moves its end back to infinity, so this happens once per
        // timed run.
        if (Time::UnscaledNow() >= motors[motor].until) SetMotor(motor, 0, 0);
    }
}

// Only axis and button events can be refused; pads that come and go are dealt with at once.
bool TryApply(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERAXISMOTION: return TrySet(event.caxis.which, event.caxis.axis, ValueOf(event.caxis));
        case SDL_CONTROLLERBUTTONDOWN: return TrySet(event.cbutton.which, AxisCount + event.cbutton.button, 1);
        case SDL_CONTROLLERBUTTONUP: return TrySet(event.cbutton.which, AxisCount + event.cbutton.button, 0);
        case SDL_CONTROLLERDEVICEADDED: OpenNewPads(); return true;
        case SDL_CONTROLLERDEVICEREMOVED: ClosePad(event.cdevice.which); return true;
        default: return true;
    }
}

}  // namespace Pads
}  // namespace engine
