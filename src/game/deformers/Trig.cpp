/*
 * Evaluates sine, cosine and tangent waves, per component for vectors or as one oscillator whose
 * phase Solve corrects first when its frequency has changed.
 */
#include "game/deformers/Trig.h"

#include "engine/platform/Log.h"

using engine::Vector3;
using engine::Math::Pi, engine::Math::Tau;

namespace MeshShaping::Math::Trig {

Vector3 Trig3::Sin3(Vector3 angles) { return {std::sin(angles.x), std::sin(angles.y), std::sin(angles.z)}; }
Vector3 Trig3::Cos3(Vector3 angles) { return {std::cos(angles.x), std::cos(angles.y), std::cos(angles.z)}; }
Vector3 Trig3::Tan3(Vector3 angles) { return {std::tan(angles.x), std::tan(angles.y), std::tan(angles.z)}; }

float TrigObject::Solve(float t, float offset) {
    if (frequency != oldFrequency) CalculateNewFrequency(t);
    return TrigFunction(offset * Pi + frequency * t + phase) * amplitude;
}

void TrigObject::CalculateNewFrequency(float t) {
    // Keeps the angle at this t the same up to whole turns. From frequency 10 to 20 at t = 1 with
    // phase 0: 3.72 - 1.15 = 2.57, and 20 + 2.57 is again 3.72 past three turns.
    phase = std::fmod(oldFrequency * t + phase, Tau) - std::fmod(frequency * t, Tau);
    oldFrequency = frequency;
}

float Trig::TrigFunction(float t) const {
    if (trigType == TrigType::Tan) return std::tan(t);
    if (trigType == TrigType::Cos) return std::cos(t);
    if (trigType != TrigType::Sin) engine::Log::Info("TrigType is not Sin, Cos or Tan. Using Sin.");
    return std::sin(t);
}

}  // namespace MeshShaping::Math::Trig
