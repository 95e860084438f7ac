/*
 * Reads the menu actions of player 0 and reduces the axes to whole steps. Down is the negated
 * vertical axis, as list entries count up downwards.
 */
#include "game/flow/MenuInput.h"

#include "engine/input/InputPlayer.h"

namespace MenuInput {
namespace {

// The threshold itself does not count: 0.2 gives 0, 0.5 gives 1 and -0.5 gives -1.
int StepOf(float axis) { return axis > Threshold ? 1 : axis < -Threshold ? -1 : 0; }

int PressOf(const char* axis) { return Player().GetButtonDown(axis) ? StepOf(Player().GetAxis(axis)) : 0; }

}  // namespace

engine::InputPlayer& Player() { return *engine::InputPlayer::Find(0); }

float Horizontal() { return Player().GetAxis("MenuHorizontal"); }
float Vertical() { return Player().GetAxis("MenuVertical"); }
bool StartDown() { return Player().GetButtonDown("Start"); }
bool SelectDown() { return Player().GetButtonDown("Select"); }

int StepRight() { return StepOf(Horizontal()); }
int StepDown() { return -StepOf(Vertical()); }
int PressedRight() { return PressOf("MenuHorizontal"); }
int PressedDown() { return -PressOf("MenuVertical"); }

}  // namespace MenuInput
