#pragma once

#include "engine/math/Vector.h"
#include "engine/types/Object.h"

namespace engine {
class SceneObject;
}

/// The canvases as a whole. Points are pixels from the lower-left corner of the window.
namespace engine::Ui {

/// Whether a control or a pointer target lies under the point.
bool IsOverUi(Vector2 screenPoint);
/// The object of the control that was pressed last.
Ref<SceneObject> Selected();

// For the loop.

/// Hands this frame's touches and mouse clicks to the controls.
void DispatchPointers();
void Draw();
void Stop();

}  // namespace engine::Ui
