#pragma once

#include <optional>

#include "engine/math/Geometry.h"

/// The window as the game sees it, in pixels from the bottom left.
namespace engine::Screen {

enum class CursorLock { None, Locked };

/// Never less than one pixel each way.
int Width();
int Height();
Vector2 Size();
/// Pixels for each of the desktop's own units, which mouse events come in: 2 on a display of double density.
float Density();

/// The part that no notch or rounded corner hides; all of it unless one is set.
Rect SafeArea();
void SetSafeArea(std::optional<Rect> area);

CursorLock GetCursorLock();
/// A lock hides and holds the cursor, but only while the window has the focus.
void SetCursorLock(CursorLock lock);

void SetNeverSleep(bool neverSleep);

/// Refreshes of the display to wait for between frames, 0 to 2.
int VSyncCount();
void SetVSyncCount(int count);

}  // namespace engine::Screen
