/*
 * The frame's steps share `lastUpdatePosition`: `OnFrame` puts the object back there, and
 * `OnLateFrame` stores where it has got to before adding a new jolt.
 */
#include "game/puzzles/ShakeRubble.h"

#include "engine/math/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/types/TypeBuilder.h"
#include "game/values/Variables.h"

using namespace engine;

void ShakeRubble::Describe(TypeBuilder<ShakeRubble>& type) {
    type.Field("shakeRubble", &ShakeRubble::shakeRubble);
    type.Field("shakeTime", &ShakeRubble::shakeTime);
    type.Field("shakeAmount", &ShakeRubble::shakeAmount);
}

void ShakeRubble::OnStart() { lastUpdatePosition = GetTransform().Position(); }

void ShakeRubble::OnFrame() { GetTransform().SetPosition(lastUpdatePosition); }

void ShakeRubble::OnLateFrame() {
    lastUpdatePosition = GetTransform().Position();
    if (!shakeRubble->Value) {
        // The timer rewinds only while the flag is down, so a flag left set gives one shake.
        shakeTimer = 0;
        return;
    }
    shakeTimer = Math::Clamp(shakeTimer + Time::Delta(), 0, shakeTime);
    // Halfway through, with an amount of 10 and a frame of 0.02 seconds, the reach is 0.02 * 10 *
    // 0.5 = 0.1.
    const float reach = Time::Delta() * shakeAmount * Math::Ratio(shakeTime - shakeTimer, shakeTime);
    Random& random = Random::Global();
    const Vector3 jolt{random.Range(-1, 1), random.Range(-1, 1), random.Range(-1, 1)};
    GetTransform().SetPosition(lastUpdatePosition + jolt * reach);
}
