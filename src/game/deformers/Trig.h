#pragma once

#include "engine/math/Vector.h"

/// Oscillators for deformers. Angles are radians.
namespace MeshShaping::Math::Trig {

enum class TrigType { Sin, Cos, Tan };

namespace Trig3 {

engine::Vector3 Sin3(engine::Vector3 angles);
engine::Vector3 Cos3(engine::Vector3 angles);
engine::Vector3 Tan3(engine::Vector3 angles);

}  // namespace Trig3

/// A wave that goes on without a jump when its frequency is changed.
class TrigObject {
public:
    float amplitude = 0.25f, frequency = 10, phase = 0;

    TrigObject() = default;
    TrigObject(float startAmplitude, float startFrequency) : amplitude(startAmplitude), frequency(startFrequency) {}
    virtual ~TrigObject() = default;

    /// `offset` is in half turns.
    float Solve(float t, float offset);
    virtual float TrigFunction(float t) const = 0;

private:
    void CalculateNewFrequency(float t);

    float oldFrequency = frequency;
};

class Sin : public TrigObject {
public:
    using TrigObject::TrigObject;
    float TrigFunction(float t) const override { return std::sin(t); }
};

class Cos : public TrigObject {
public:
    using TrigObject::TrigObject;
    float TrigFunction(float t) const override { return std::cos(t); }
};

class Tan : public TrigObject {
public:
    using TrigObject::TrigObject;
    float TrigFunction(float t) const override { return std::tan(t); }
};

/// Any of the three, chosen at run time.
class Trig : public TrigObject {
public:
    TrigType trigType;

    explicit Trig(TrigType type) : trigType(type) {}
    float TrigFunction(float t) const override;
};

}  // namespace MeshShaping::Math::Trig
