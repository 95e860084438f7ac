#pragma once

namespace engine {
class InputPlayer;
}

/// The actions of the input map's "Menu" category.
namespace MenuInput {

/// An axis must pass this to count as pushed.
inline constexpr float Threshold = 0.2f;

engine::InputPlayer& Player();

float Horizontal();
float Vertical();
bool StartDown();
bool SelectDown();

/// -1, 0 or 1: the way the input points along a row, and along a list that is read from the top.
int StepRight();
int StepDown();
/// The same for a direction that was pushed in this frame, and 0 for one that was already held.
int PressedRight();
int PressedDown();

}  // namespace MenuInput
