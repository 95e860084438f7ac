#pragma once

#include "engine/math/Quaternion.h"

/// Damped springs that chase a moving target.
namespace Forces {

/// What the two springs share: their state, their chained setters and the division of a frame into steps.
template <class Self, class T> class Spring {
public:
    T value{};
    T force{};        ///< The velocity term.
    float speed = 0;  ///< How fast `force` moves `value`.
    float damp = 0;   ///< The share of `force` that is lost per second.
    float step = 0;   ///< Seconds per step; with zero, every update is one step.
    float time = 0;   ///< What is left of the step that the last update only began.

    Spring() = default;
    /// Steps `fps` times a second, whatever the frame rate.
    explicit Spring(int fps) : step(engine::Math::Ratio(1, static_cast<float>(fps))) {}

    T Value() const { return value; }

    Self& SetValue(T newValue) { return Set(value, newValue); }
    Self& SetForce(T newForce) { return Set(force, newForce); }
    Self& SetSpeed(float newSpeed) { return Set(speed, newSpeed); }
    Self& SetDamp(float newDamp) { return Set(damp, newDamp); }

protected:
    /// Calls `runStep(seconds)` for each step of the next `dt` seconds.
    template <class RunStep> void Advance(float dt, RunStep runStep) {
        constexpr float ShortestStep = 1e-5f;
        if (step < ShortestStep) return runStep(dt);

        if (time > 0) runStep(time);
        float left = dt - time;
        for (; left > step; left -= step) runStep(step);
        if (left > 0) runStep(left);
        time = left > 0 ? step - left : 0;
    }

private:
    template <class Field> Self& Set(Field& field, Field to) {
        field = to;
        return static_cast<Self&>(*this);
    }
};

class Vector3Force : public Spring<Vector3Force, engine::Vector3> {
public:
    using Spring::Spring;

    Vector3Force& AddForce(engine::Vector3 push) { return SetForce(force + push); }

    /// Returns the new value.
    engine::Vector3 Update(engine::Vector3 target, float dt) {
        Advance(dt, [&](float seconds) {
            force = force * (1 - damp * seconds) + (target - value) * seconds;
            value += force * speed * seconds;
        });
        return value;
    }
};

class QuaternionForce : public Spring<QuaternionForce, engine::Quaternion> {
public:
    using Spring::Spring;

    QuaternionForce& AddForce(engine::Quaternion push) { return SetForce(push * force); }

    /// Returns the new value. With `shortest` the target is taken on the near side of the value.
    engine::Quaternion Update(engine::Quaternion target, float dt, bool shortest);
};

}  // namespace Forces
