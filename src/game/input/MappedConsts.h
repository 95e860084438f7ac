#pragma once

/// The ids that data/input_map.json defines.
namespace MappedConsts {

namespace Action {

// Movement
inline constexpr int Move_Horizontal = 0, Move_Vertical = 1, Jump = 4, Zoom_In = 5, Zoom_Out = 6, Boost = 7;
// Singing
inline constexpr int Singing_Horizontal = 2, Singing_Vertical = 3, LeftTrigger = 14;
// Buttons
inline constexpr int A = 9, B = 10, X = 11, Y = 12, H = 18, G = 19, J = 20, K = 21;
// Spell
inline constexpr int Spell_Vertical = 16, Spell_Horizontal = 17;
// DebugAction
inline constexpr int Up = 22, Right = 24, Left = 25, Down = 26, ActivateMenu = 27, Back = 28, Reset = 29, Modifier = 30;
// Menu
inline constexpr int Start = 32, MenuHorizontal = 33, MenuVertical = 34, Select = 35;

}  // namespace Action

/// Of the maps, which are switched on and off by category.
namespace Category {
inline constexpr int Default = 0, DEBUG = 1;
}

/// Each kind of controller has a single layout.
namespace Layout {
struct Single {
    static constexpr int Default = 0;
};
using Joystick = Single;
using Keyboard = Single;
using Mouse = Single;
using CustomController = Single;
}  // namespace Layout

namespace Player {
inline constexpr int Player0 = 0, System = 9999999;
}

// The map defines none of these.
namespace CustomController {}
namespace LayoutManagerRuleSet {}

}  // namespace MappedConsts
