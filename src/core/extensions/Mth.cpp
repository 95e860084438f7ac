#include "core/extensions/Mth.h"

#include "core/extensions/NumberExt.h"
#include "core/extensions/VectorExt.h"

using namespace engine;

namespace Mth {
namespace {

float Damp(float x, float dampRange) { return x < 0 ? x : dampRange * (1 - std::exp(Math::Ratio(-x, dampRange))); }

float CircleFactor(float chordLength, float arcLength) {
    constexpr float FittedExponent = 1.1557279f;
    return std::sin(std::pow(Math::Ratio(arcLength - chordLength, arcLength), FittedExponent) * 0.5f * π);
}

float RadiusOf(float circleFactor, float arcLength) {
    return circleFactor == 0 ? Math::Infinity : 1 / circleFactor * arcLength / π * 0.5f;
}

}  // namespace

float DampedRange(float value, float remapMin, float remapMax) {
    const float direction = Math::Sign(remapMax - remapMin);
    return remapMin + direction * Damp(direction * (value - remapMin), std::abs(remapMax - remapMin));
}

float Divide(float value, float divider, int repeat) {
    for (int i = 0; i < repeat; ++i) value /= divider;
    return value;
}

float Repeat(float a, float b, float value) { return floatExt::Wrap(value, Math::Min(a, b), Math::Max(a, b)); }

float IntPow(float value, int pow) {
    constexpr int MostFactors = 30;
    if (pow < 2 || pow > MostFactors) return std::pow(value, static_cast<float>(pow));
    float product = value;
    for (int i = 1; i < pow; ++i) product *= value;
    return product;
}

namespace Chord {

float GetRadians(float chordLength, float radius) { return 2 * std::asin(Math::Ratio(chordLength * 0.5f, radius)); }
float GetAngle(float chordLength, float radius) { return GetRadians(chordLength, radius) * Math::RadToDeg; }
float GetArcLength(float chordLength, float radius) { return GetRadians(chordLength, radius) * radius; }

float GetCircleFactor(float chordLength, float arcLength) {
    return f::Same(arcLength, chordLength) ? 0 : CircleFactor(chordLength, arcLength);
}

float GetRadius(float chordLength, float arcLength) {
    return RadiusOf(GetCircleFactor(chordLength, arcLength), arcLength);
}
float GetRadiusFull(float chordLength, float arcLength) {
    return RadiusOf(CircleFactor(chordLength, arcLength), arcLength);
}

}  // namespace Chord
}  // namespace Mth
