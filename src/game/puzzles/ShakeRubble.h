#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace Refactor {
class BoolVariable;
}

/// Gives its object a fading shake each time a shared flag is set. The shake is added late in the frame and taken off
/// in the next, so whatever moves the object in between is not disturbed.
class ShakeRubble : public engine::Component {
public:
    engine::Ref<Refactor::BoolVariable> shakeRubble;
    float shakeTime = 0.5f;
    float shakeAmount = 10;  ///< The farthest it strays on an axis, per second of frame time.

    static void Describe(engine::TypeBuilder<ShakeRubble>& type);

    void OnStart();
    void OnFrame();
    void OnLateFrame();

private:
    float shakeTimer = 0;
    engine::Vector3 lastUpdatePosition;  ///< Without the shake.
};
