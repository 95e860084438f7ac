#pragma once

/// The places in data/build_list.json that the code relies on.
namespace BuildIndex {

inline constexpr int Title = 0;
inline constexpr int Intro = 1;
inline constexpr int FirstHub = 2;
inline constexpr int FirstLevel = 3;
/// From here on the pause menu offers its picture of the controls.
inline constexpr int AllControlsTaught = 4;
inline constexpr int SecondWorld = 8, ThirdWorld = 15;  ///< Their first levels.
inline constexpr int Concert = 35;
/// The hub as a saved game finds it in each of the three worlds.
inline constexpr int WorldHubs[] = {36, 37, 38};
inline constexpr int Credits = 39;

}  // namespace BuildIndex
