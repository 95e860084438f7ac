#pragma once

#include <functional>

#include "engine/math/Vector.h"

union SDL_Event;

/// The window and its OpenGL ES 3.1 context. For the engine's services; the game asks `Screen`.
namespace engine::Window {

inline constexpr Vector2Int DefaultSize{1280, 720};

/// The size a window opens at where `room` is what the display can give it: the default size, or where that does not
/// fit, the largest of the same shape that does.
Vector2Int OpeningSize(Vector2Int room);

/// Starts SDL's events and opens the window; throws `Error` if the machine cannot draw. A headless run gets an
/// off-screen window instead, and only once something needs the context. Build tools get none.
void Open(bool headless);
void Close();
bool IsHeadless();

bool HasContext();
/// Opens the off-screen window of a headless run, if that has not been done.
void RequireContext();

/// Handles quitting, focus and resizing, and hands every event to `onEvent`.
void PumpEvents(const std::function<void(const SDL_Event&)>& onEvent);

void Resize(Vector2Int size);
void Swap();

}  // namespace engine::Window
