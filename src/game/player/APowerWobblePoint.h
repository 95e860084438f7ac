#pragma once

#include "engine/math/Curve.h"
#include "engine/scene/SceneObject.h"

/// Remembers the last few snaps and hands them to the shaders, which wobble the scenery around each.
class APowerWobblePoint : public engine::Component {
public:
    float wobbleRadius = 25;
    float wobbleTime = 0.8f;
    engine::Curve wobbleTimeCurve = engine::Curve::EaseInOut(0, 1, 1, 0);  ///< Strength over a wobble's life.

    static void Describe(engine::TypeBuilder<APowerWobblePoint>& type);

    void OnFrame();

    /// Starts a wobble where this object is now, in place of the oldest.
    void Wobble();

private:
    struct WobbleParameters {
        engine::Vector3 position;
        float time = 0;  ///< Seconds left.
    };

    static constexpr int SlotCount = 3;

    int wobbleIndex = 0;
    std::array<WobbleParameters, SlotCount> wobbleArray;
    std::array<engine::Vector4, SlotCount> wobbleShaderArray;
};
