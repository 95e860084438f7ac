/*
 * Turns the state of the devices into actions for each player and calls those who listen. In
 * UpdateAll, Gather adds each enabled binding to its action, Commit makes value, held, pressed and
 * released out of the sums, and the callbacks follow. CreateAll fills the file-wide list of
 * players, whose states refer to the map they were made from, so that map has to outlive them and
 * keep its lists unchanged.
 */
#include "engine/input/InputPlayer.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/input/Devices.h"
#include "engine/input/InputMap.h"
#include "engine/input/OwnedCallbacks.h"
#include "engine/math/Vector.h"

namespace engine {
namespace {

using Binding = InputMap::Binding;

/// An action counts as held from the first until it falls below the second.
constexpr float PressPoint = 0.3f, ReleasePoint = 0.2f;

struct ActionState {
    float value = 0, lastValue = 0;
    bool held = false, pressed = false, released = false;
    // Stays until SetOnScreenValue changes it, unlike the sum, which each Commit empties.
    float onScreen = 0;

    // Gathered from the bindings.
    float sum = 0;
    bool wasStruckAgain = false;  ///< One of its controls has been let go and pressed anew since the last frame.
    // Set when a binding is switched on while its control is already out. The action then becomes
    // held without counting as pressed.
    bool hasNewlyLiveControl = false;

    void Commit() {
        // Two keys worth 1 each are clamped from 2 to 1, while 1 and -1 cancel out to 0.
        lastValue = std::exchange(value, Math::Clamp(std::exchange(sum, 0.0f) + onScreen, -1, 1));
        // A value of 0.25 keeps a held action held but does not start one.
        const bool wasHeld = std::exchange(held, std::abs(value) >= (held ? ReleasePoint : PressPoint));
        // An action held throughout is still both pressed and released in this frame if a control
        // was struck again.
        pressed = held && (wasHeld ? wasStruckAgain : !hasNewlyLiveControl);
        released = wasHeld && (!held || wasStruckAgain);
        wasStruckAgain = hasNewlyLiveControl = false;
    }

    bool Raises(ActionEvent event) const {
        switch (event) {
            case ActionEvent::EveryFrame: return true;
            case ActionEvent::Pressed: return pressed;
            case ActionEvent::Released: return released;
            // The last value lets a listener hear the 0 once when the axis comes to rest.
            case ActionEvent::AxisActiveOrJustInactive: return value != 0 || lastValue != 0;
        }
        return false;
    }
};

struct BindingState {
    // wasEnabled trails by one Gather, which shows the frame in which a binding was switched on.
    bool enabled = true, wasEnabled = true;
};

struct ActionCallback {
    int action = 0;
    ActionEvent event = ActionEvent::EveryFrame;
    std::function<void(float)> call;
};

std::vector<Ref<InputPlayer>> players;

const InputControl& ControlOf(const Binding& binding) {
    if (binding.controller == ControllerType::Keyboard) return Input::ControlOf(binding.key);
    return binding.axis ? Pads::ControlOf(*binding.axis) : Pads::ControlOf(binding.button);
}

/// A stick's dead zone is round, so that it keeps every direction, and what is left is spread over the full range.
float WithoutDeadZone(PadAxis axis, const InputMap& map) {
    using enum PadAxis;
    const float raw = Pads::GetAxis(axis);
    // A trigger has no partner axis, so its dead zone is a plain stretch of its own travel.
    if (axis == LeftTrigger || axis == RightTrigger) return Math::InverseLerp(map.triggerDeadZone, 1, raw);
    const bool isLeft = axis == LeftX || axis == LeftY;
    const float tilt = Length(Vector2{Pads::GetAxis(isLeft ? LeftX : RightX), Pads::GetAxis(isLeft ? LeftY : RightY)});
    // With a dead zone of 0.2, a stick at (0.3, 0.4) has a tilt of 0.5. That lies 0.375 of the way
    // from 0.2 to 1, so x becomes 0.6 * 0.375 = 0.225.
    return Math::Ratio(raw, tilt) * Math::InverseLerp(map.stickDeadZone, 1, tilt);
}

float ValueOf(const Binding& binding, const InputMap& map) {
    const float value = binding.axis ? WithoutDeadZone(*binding.axis, map) : ControlOf(binding).value;
    // The threshold is compared before scaling: with 0.5 and a scale of 2, a value of 0.4 gives 0
    // and 0.6 gives 1.2.
    return std::abs(value) < binding.threshold ? 0 : value * binding.scale;
}

}  // namespace

// The two lists run parallel to the map's actions and the player's bindings. They take their sizes
// from the references, which must therefore stay declared before them.
struct InputPlayer::State {
    const InputMap& map;
    const InputMap::Player& mapped;
    std::vector<ActionState> actions{map.actions.size()};
    std::vector<BindingState> bindings{mapped.bindings.size()};
    OwnedCallbacks<ActionCallback> callbacks;

    int IndexOf(ActionKey key) const {
        if (const auto index = map.Find(key)) return *index;
        throw ArgumentError(key.id >= 0 ? fmt::format("the input map has no action {}", key.id)
                                        : fmt::format("the input map has no action \"{}\"", key.name));
    }

    ActionState& Of(ActionKey key) { return actions[IndexOf(key)]; }

    void Gather(const Binding& binding, BindingState& switches) {
        // Has to run before the return below, or a binding that is off would not be remembered as
        // off.
        const bool wasEnabled = std::exchange(switches.wasEnabled, switches.enabled);
        if (!switches.enabled) return;
        const InputControl& control = ControlOf(binding);
        const float value = ValueOf(binding, map);
        ActionState& action = actions[binding.action];
        action.sum += value;
        // Both flags in one frame mean that a held control was let go and pressed again.
        action.wasStruckAgain |= control.pressed && control.released;
        // A control pressed in this very frame is a true press, even if its binding was switched
        // on just now.
        action.hasNewlyLiveControl |= !wasEnabled && value != 0 && !control.pressed;
    }

    void ReadDevices() {
        // Several bindings may drive one action, so all are gathered before any action is
        // committed.
        for (int i = 0; i < CountOf(bindings); ++i) Gather(mapped.bindings[i], bindings[i]);
        for (ActionState& action : actions) action.Commit();
    }

    void RunCallbacks() {
        callbacks.RunEach([&](const ActionCallback& callback) {
            const ActionState& action = actions[callback.action];
            if (action.Raises(callback.event)) callback.call(action.value);
        });
    }
};

// Defined after State, because destroying the state needs its full type.
InputPlayer::InputPlayer() = default;
InputPlayer::~InputPlayer() = default;

Ref<InputPlayer> InputPlayer::Find(int playerId) {
    const auto found = std::ranges::find(players, playerId, [](auto player) { return player->state->mapped.id; });
    return found == players.end() ? nullptr : *found;
}

Ref<InputPlayer> InputPlayer::Find(std::string_view playerName) {
    const auto found = std::ranges::find_if(players, [&](auto player) { return player->Name() == playerName; });
    return found == players.end() ? nullptr : *found;
}

float InputPlayer::GetAxis(ActionKey action) const { return state->Of(action).value; }
bool InputPlayer::GetButton(ActionKey action) const { return state->Of(action).held; }
bool InputPlayer::GetButtonDown(ActionKey action) const { return state->Of(action).pressed; }
bool InputPlayer::GetButtonUp(ActionKey action) const { return state->Of(action).released; }

void InputPlayer::AddCallback(const Object& owner, ActionKey action, ActionEvent event,
                              std::function<void(float)> callback) {
    // The action is looked up now, so an unknown one throws here and not while callbacks run.
    state->callbacks.Add(owner, {state->IndexOf(action), event, std::move(callback)});
}

void InputPlayer::RemoveCallbacks(const Object& owner) { state->callbacks.Remove(owner); }

// The change reaches the actions with the next ReadDevices. Until then they keep their values.
void InputPlayer::SetMapsEnabled(bool enabled, ControllerType controller, int category) {
    for (int i = 0; i < CountOf(state->bindings); ++i) {
        const Binding& binding = state->mapped.bindings[i];
        if (binding.controller == controller && binding.category == category) state->bindings[i].enabled = enabled;
    }
}

// Joins the sum of the bindings at the next Commit, where the total is clamped to -1..1.
void InputPlayer::SetOnScreenValue(ActionKey action, float value) { state->Of(action).onScreen = value; }

// The player is not passed on, so calls through different players reach the same motors.
void InputPlayer::SetVibration(int motor, float level, float seconds) { Pads::SetMotor(motor, level, seconds); }
void InputPlayer::StopVibration() { Pads::StopMotors(); }

void InputPlayer::CreateAll(const InputMap& map) {
    players.clear();
    for (const InputMap::Player& mapped : map.players) {
        InputPlayer& player = Assets::CreateForTheRun<InputPlayer>();
        player.SetName(mapped.name);
        player.state.reset(new State{map, mapped});
        players.push_back(player);
    }
}

void InputPlayer::UpdateAll() {
    // Every player is read before any callback runs, so a callback that asks about another player
    // sees this frame's state.
    for (const auto& player : players) player->state->ReadDevices();
    for (const auto& player : players) player->state->RunCallbacks();
}

}  // namespace engine
