/*
 * Works out where noise is sampled and how a sample moves a vertex. PreModify prepares the
 * strength and the scroll on the main thread, and the two NoiseMapping methods then use them from
 * a copy.
 */
#include "game/deformers/NoiseDeformerComponent.h"

using namespace engine;

namespace MeshShaping {

void Describe(TypeBuilder<NoiseSpace>& type) {
    using enum NoiseSpace;
    type.Values({{"Spherical", Spherical}, {"Local", Local}, {"Normal", Normal}, {"Tangent", Tangent}});
}

// Scrolling comes before rotation, so it turns with the object, and scale comes last, so it also
// stretches the position. With all but rotation on, vertex 1, scroll 0.5, position 10 and scale 2
// give (1.5 + 10) * 2 = 23.
Vector3 NoiseMapping::CalculateSampleCoordinate(Vector3 vertex, const TransformData& transformData) const {
    Vector3 sample = vertex + speedOffset + offset;
    if (useRotation) sample = transformData.rotation * sample;
    if (usePosition) sample += transformData.position;
    return useScale ? Scaled(sample, transformData.localScale) : sample;
}

Vector3 NoiseMapping::TransformNoise(Vector3 noise, Vector3 position, Vector3 normal, Vector3 tangent) const {
    const Vector3 amount = Scaled(_magnitude, abs ? Abs(noise) : noise);
    switch (space) {
        // A sample of 1 leaves the vertex in place: magnitude 2 and noise 0.25 move it by 0.5 - 2
        // = -1.5.
        case NoiseSpace::Local: return position + amount - _magnitude;
        case NoiseSpace::Normal: return position + Scaled(normal, amount);
        case NoiseSpace::Tangent: return position + Scaled(tangent, amount);
        // Scales from the origin, so a vertex there stays put.
        default: return Scaled(position, Vector3::One + amount);
    }
}

void NoiseDeformerComponent::Describe(TypeBuilder<NoiseDeformerComponent>& type) {
    type.Base<DeformerComponent>();
    type.Field("abs", &NoiseDeformerComponent::abs);
    type.Field("usePosition", &NoiseDeformerComponent::usePosition);
    type.Field("useRotation", &NoiseDeformerComponent::useRotation);
    type.Field("useScale", &NoiseDeformerComponent::useScale);
    type.Field("globalMagnitude", &NoiseDeformerComponent::globalMagnitude);
    type.Field("magnitude", &NoiseDeformerComponent::magnitude);
    type.Field("offset", &NoiseDeformerComponent::offset);
    type.Field("speed", &NoiseDeformerComponent::speed);
    type.Field("space", &NoiseDeformerComponent::space);
}

void NoiseDeformerComponent::PreModify() {
    constexpr float LowestFrequency = 0.0001f;
    _magnitude = magnitude * globalMagnitude;
    // Keeps the divisor away from zero but retains its sign: -0.00001 becomes -0.0001.
    const float frequency = Math::Sign(GetFrequency()) * Math::Max(std::abs(GetFrequency()), LowestFrequency);
    // Dividing turns cells into distance: speed 2 over 0.5 s at frequency 4 scrolls by 0.25.
    speedOffset += speed * Manager()->SyncedDeltaTime() / frequency;
}

}  // namespace MeshShaping
