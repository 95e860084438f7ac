#pragma once

#include "engine/input/InputPlayer.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Pads.h"

namespace engine {

/// Which keys, buttons and axes drive which actions, for each player. data/input_map.json shows the format.
struct InputMap {
    struct Action {
        int id = 0;
        std::string name, category, description;

        static void Describe(TypeBuilder<Action>& type);
    };

    /// One key, button or axis.
    struct Binding {
        int action = 0;  ///< An index into `actions`.
        ControllerType controller = ControllerType::Keyboard;
        int category = 0;
        KeyCode key = KeyCode::None;
        PadButton button = PadButton::A;
        std::optional<PadAxis> axis;
        float scale = 1;
        float threshold = 0;  ///< An axis that is less far out than this counts as zero.
    };

    struct Player {
        int id = 0;
        std::string name;
        std::vector<Binding> bindings;
    };

    float stickDeadZone = 0, triggerDeadZone = 0;
    std::vector<Action> actions;
    std::vector<Player> players;
    /// The ids of the player and of the actions that the legacy axes follow.
    struct {
        int player = 0, horizontal = 0, vertical = 0;
    } legacyAxes;

    /// Throws `DataError`.
    static InputMap Read(const Data& data);

    /// An index into `actions`.
    std::optional<int> Find(ActionKey action) const;
};

}  // namespace engine
