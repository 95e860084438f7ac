/*
 * Turns the input map's data into actions, players and bindings, and fails at the entry that is
 * wrong. The actions are read first, because bindings and legacy axes refer to them by name and
 * are looked up in the half-built map. Bindings then keep an index into the actions, while the
 * legacy axes keep ids.
 */
#include "engine/input/InputMap.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/types/Data.h"

namespace engine {
namespace {

// Staying below 1 matters: the rest of the travel is spread over the full range, and a zone of 1
// would leave nothing to divide by.
constexpr float WidestDeadZone = 0.9f;

float ReadDeadZone(const Data& data) {
    const float width = data.As<float>();
    if (width < 0 || width > WidestDeadZone) data.Fail(fmt::format("must lie between 0 and {}", WidestDeadZone));
    return width;
}

int ReadActionName(const Data& name, const InputMap& map) {
    const auto index = map.Find(name.Text());
    if (!index) name.Fail(fmt::format("there is no action \"{}\"", name.Text()));
    return *index;
}

InputMap::Binding ReadBinding(const Data& data, int category, const InputMap& map) {
    data.ExpectOnly({"action", "key", "button", "axis", "scale", "threshold"});
    const auto key = data.Find("key"), button = data.Find("button"), axis = data.Find("axis");
    // The three flags add up as numbers, so both none and more than one are turned down.
    if (key.has_value() + button.has_value() + axis.has_value() != 1) data.Fail("needs one key, button or axis");
    // Controls that are not named get fillers. A reader must check the controller first, then the
    // axis, and use the button only when there is no axis.
    return {.action = ReadActionName(data["action"], map),
            .controller = key ? ControllerType::Keyboard : ControllerType::Joystick,
            .category = category,
            .key = data.Get("key", KeyCode::None),
            .button = data.Get("button", PadButton::A),
            .axis = axis ? std::optional(axis->As<PadAxis>()) : std::nullopt,
            .scale = data.Get("scale", 1.0f),
            .threshold = data.Get("threshold", 0.0f)};
}

InputMap::Player ReadPlayer(const Data& data, const Data& categories, const InputMap& map) {
    data.ExpectOnly({"id", "name", "maps"});
    InputMap::Player player{data["id"].As<int>(), data["name"].Text()};
    for (const Data& bindings : data["maps"].Members()) {
        // The category's name is looked up once, and its number goes into every binding of this
        // list.
        const int category = categories[bindings.Key()].As<int>();
        for (const Data& binding : bindings.Elements()) player.bindings.push_back(ReadBinding(binding, category, map));
    }
    return player;
}

}  // namespace

void InputMap::Action::Describe(TypeBuilder<Action>& type) {
    // Ids may not be negative, because Find takes a negative id to mean a search by name.
    type.Field("id", &Action::id).AtLeast(0);
    type.Field("name", &Action::name);
    type.Field("category", &Action::category);
    type.Field("description", &Action::description);
}

InputMap InputMap::Read(const Data& data) {
    data.ExpectOnly({"stickDeadZone", "triggerDeadZone", "actions", "mapCategories", "players", "legacyAxes"});
    InputMap map{ReadDeadZone(data["stickDeadZone"]), ReadDeadZone(data["triggerDeadZone"])};
    for (const Data& entry : data["actions"].Elements()) {
        auto action = entry.As<Action>();
        // Find returns the first match, so a second action with the same id or name could not be
        // reached by it.
        if (map.Find(action.id) || map.Find(action.name)) entry.Fail("another action has this id or name");
        map.actions.push_back(std::move(action));
    }
    for (const Data& player : data["players"].Elements()) {
        map.players.push_back(ReadPlayer(player, data["mapCategories"], map));
    }

    const Data legacy = data["legacyAxes"];
    // ReadActionName gives an index, which is turned into the action's id here.
    const auto idOf = [&](std::string_view axis) { return map.actions[ReadActionName(legacy[axis], map)].id; };
    map.legacyAxes = {legacy["player"].As<int>(), idOf("Horizontal"), idOf("Vertical")};
    return map;
}

std::optional<int> InputMap::Find(ActionKey key) const {
    const auto found = std::ranges::find_if(
        actions, [&](const Action& action) { return key.id >= 0 ? action.id == key.id : action.name == key.name; });
    // The result is a place in the list, not an id: among actions with ids 5 and 9, looking for 9
    // gives 1.
    return found == actions.end() ? std::nullopt : std::optional<int>(found - actions.begin());
}

}  // namespace engine
