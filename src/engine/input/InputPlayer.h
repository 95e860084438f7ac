#pragma once

#include <functional>
#include <memory>

#include "engine/assets/Asset.h"

namespace engine {

struct InputMap;

/// An action of the input map, by id or by name. Only for passing as an argument.
struct ActionKey {
    ActionKey(int actionId) : id(actionId) {}
    ActionKey(std::string_view actionName) : name(actionName) {}
    ActionKey(const std::string& actionName) : name(actionName) {}
    ActionKey(const char* actionName) : name(actionName) {}

    int id = -1;
    std::string_view name;
};

enum class ControllerType { Keyboard, Joystick };

/// When an action's callback runs.
enum class ActionEvent { EveryFrame, Pressed, Released, AxisActiveOrJustInactive };

/// A player of data/input_map.json, and the state of every action for that player in this frame.
/// Any action can be read as an axis or as a button. Naming one that the map lacks throws `ArgumentError`.
class InputPlayer : public Asset {
public:
    /// Empty if the map has no such player.
    static Ref<InputPlayer> Find(int playerId);
    static Ref<InputPlayer> Find(std::string_view playerName);

    InputPlayer();
    ~InputPlayer() override;

    /// In -1..1, with the dead zone taken out.
    float GetAxis(ActionKey action) const;
    /// Held.
    bool GetButton(ActionKey action) const;
    /// Pressed in this frame.
    bool GetButtonDown(ActionKey action) const;
    /// Released in this frame.
    bool GetButtonUp(ActionKey action) const;

    /// `callback(axis value)` runs at the start of a frame, in order of adding, for as long as `owner` lives.
    void AddCallback(const Object& owner, ActionKey action, ActionEvent event, std::function<void(float)> callback);
    void RemoveCallbacks(const Object& owner);

    /// Takes effect in the next frame. What is already held when a map comes back on does not count as a press.
    void SetMapsEnabled(bool enabled, ControllerType controller, int category);

    /// For on-screen controls: holds the action at `value`, beside the keys and pads, until it is set back to zero.
    void SetOnScreenValue(ActionKey action, float value);

    /// See `Pads::SetMotor`.
    void SetVibration(int motor, float level, float seconds);
    void StopVibration();

    // For the input service.

    /// Replaces all players by those of `map`, which must outlive them.
    static void CreateAll(const InputMap& map);
    /// Reads the devices into every player's actions, then runs the callbacks.
    static void UpdateAll();

private:
    struct State;

    std::unique_ptr<State> state;
};

}  // namespace engine
