/*
 * Keeps a ring of three wobbles and sends their positions and strengths to the global shader
 * values every frame. `Wobble` fills the next slot, and `OnFrame` runs each slot's time down and
 * turns it into a strength.
 */
#include "game/player/APowerWobblePoint.h"

#include "engine/render/Shader.h"

using namespace engine;

void APowerWobblePoint::Describe(TypeBuilder<APowerWobblePoint>& type) {
    type.Field("wobbleRadius", &APowerWobblePoint::wobbleRadius);
    type.Field("wobbleTime", &APowerWobblePoint::wobbleTime);
    type.Field("wobbleTimeCurve", &APowerWobblePoint::wobbleTimeCurve);
    type.Method("Wobble", &APowerWobblePoint::Wobble);
}

void APowerWobblePoint::OnFrame() {
    static const PropertyId WobbleRadius("WobbleRadius"), WobbleList("WobbleList");

    for (int i = 0; i < SlotCount; ++i) {
        WobbleParameters& wobble = wobbleArray[i];
        wobble.time = Math::Max(wobble.time - Time::Delta(), 0);
        // With a `wobbleTime` of 0.8 and 0.2 seconds left the age is 0.75. A slot that has run out
        // or was never used has age 1, where the default curve gives no strength.
        const float age = 1 - Math::Min(Math::Ratio(wobble.time, wobbleTime), 1);
        wobbleShaderArray[i] = WithW(wobble.position, wobbleTimeCurve.Evaluate(age));
    }
    Shader::Globals().SetFloat(WobbleRadius, wobbleRadius);
    Shader::Globals().SetVectorArray(WobbleList, wobbleShaderArray);
}

void APowerWobblePoint::Wobble() {
    wobbleArray[wobbleIndex] = {GetTransform().Position(), wobbleTime};
    wobbleIndex = (wobbleIndex + 1) % SlotCount;
}
