#pragma once

union SDL_Event;

/// What the loop calls to keep `Input`, `Pads` and `InputPlayer` up to date.
namespace engine::InputService {

/// Loads the input map. A headless run takes virtual pads only.
void Start(bool headless);
void Stop();

/// Takes note of one event of the window's queue.
void HandleEvent(const SDL_Event& event);
/// Once a frame, after the events: moves the keys, pads and touches on.
void UpdateDevices();
/// After that, and after the on-screen controls have seen the touches: moves the actions on and runs their callbacks.
void UpdateActions();

}  // namespace engine::InputService
