#pragma once

#include "engine/input/InputControl.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Pads.h"

union SDL_Event;

// The devices as the rest of this folder sees them. `TryApply` ignores the events of other devices, and is false for
// one that would hide what has already happened in this frame, and so has to wait for the next.

namespace engine::Input {

const InputControl& ControlOf(KeyCode key);

void BeginFrame();
[[nodiscard]] bool TryApply(const SDL_Event& event);
/// Lets go of the keys and cancels the touches.
void ReleaseAll();
/// The same, unless a key or a touch began in this frame: then it is false, and has to wait for the next.
[[nodiscard]] bool TryReleaseAll();

}  // namespace engine::Input

namespace engine::Pads {

const InputControl& ControlOf(PadAxis axis);
const InputControl& ControlOf(PadButton button);

void Start(bool virtualOnly);
void Stop();
void BeginFrame();
[[nodiscard]] bool TryApply(const SDL_Event& event);

}  // namespace engine::Pads

namespace engine::Haptics {

void Close();

}
