#pragma once

#include <vector>

#include "engine/math/Color.h"

namespace engine {

/// A cubic Hermite curve that holds its end values outside its keys; zero without keys.
/// In data: a number, or keys of [time, value] (straight lines) or [time, value, inSlope, outSlope].
struct Curve {
    struct Key {
        float time = 0, value = 0, inSlope = 0, outSlope = 0;
    };

    std::vector<Key> keys;  ///< In order of time.

    static Curve Constant(float value);
    static Curve Linear(float startTime, float startValue, float endTime, float endValue);
    static Curve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    float Evaluate(float time) const;
};

/// Colours blended along a line, held outside its keys; white without keys.
/// In data: a colour, or keys of [time, colour].
struct Gradient {
    struct Key {
        float time = 0;
        Color color;
    };

    std::vector<Key> keys;  ///< In order of time.

    Color Evaluate(float time) const;
};

}  // namespace engine
