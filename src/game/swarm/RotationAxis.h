#pragma once

#include "engine/math/Random.h"

/// A direction that circles a random axis. A few added together make a wander that never repeats.
class RotationAxis {
public:
    RotationAxis() {
        engine::Random& random = engine::Random::Global();
        dir = Normalized(engine::Vector3{random.Range(-1, 1), random.Range(-1, 1), random.Range(-1, 1)});
        angle = random.Value() * 10000;
        speed = static_cast<float>(random.RangeInt(1, 3));
        if (random.RangeInt(0, 2) == 0) speed = -speed;
    }

    engine::Vector3 Update(float dt, float multiplier) {
        angle += speed * dt * multiplier;
        // Forward, turned about `dir`.
        const float cosine = engine::Math::CosDeg(angle);
        return engine::Vector3{dir.y, -dir.x, 0} * engine::Math::SinDeg(angle) + dir * (dir.z * (1 - cosine)) +
               engine::Vector3::Forward * cosine;
    }

private:
    engine::Vector3 dir;
    float speed, angle;
};
