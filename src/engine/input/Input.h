#pragma once

#include <optional>
#include <span>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger in this frame. Every touch has a frame in which it begins and a later one in which it is over.
struct Touch {
    int fingerId = 0;  ///< The lowest number that was free when it began.
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;  ///< Pixels from the lower left corner.
    Vector2 delta;     ///< Since the last frame.

    bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

/// The keyboard and the touch screen, as of the start of this frame. A tap that is shorter than a frame is held
/// for one frame, so no reader misses it. Gameplay should prefer the actions of `InputPlayer`.
namespace Input {

/// Held.
bool GetKey(KeyCode key);
/// Pressed in this frame.
bool GetKeyDown(KeyCode key);
/// Released in this frame.
bool GetKeyUp(KeyCode key);

/// In the order they began.
std::span<const Touch> Touches();
/// True if the machine has a touch screen, or once any touch has arrived.
bool HasTouchScreen();
/// Where the mouse or a finger last was, in pixels from the lower left corner.
Vector2 PointerPosition();
/// The mouse while its left button is down, as a finger numbered -1. It is not among the `Touches`.
std::optional<Touch> MouseTouch();
/// Unscaled seconds since the mouse was moved or clicked.
float MouseIdleTime();

/// The legacy axes "Horizontal" (x) and "Vertical" (y), each in -1..1. The input map says which actions they follow.
Vector2 LegacyAxes();

}  // namespace Input
}  // namespace engine
