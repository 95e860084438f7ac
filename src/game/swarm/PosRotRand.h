#pragma once

#include "engine/math/Quaternion.h"

/// One butterfly as the shader reads it from the buffer "Particles".
struct PosRotRand {
    static constexpr float Perched = 5;

    engine::Vector3 pos;
    engine::Quaternion rot{0, 0, 0, 0};
    float lean = 0;  ///< Degrees of bank.
    float rand = 0;
    float state = 0;  ///< `Perched`, or a `BoidState`.
    float time = 0;   ///< The clock of its wings.
    float flapRange = 0;
    float vis = 0;
};

static_assert(sizeof(PosRotRand) == 52);
