#pragma once

#include "game/deformers/DeformerComponent.h"

namespace MeshShaping {

/// The way noise moves a vertex: out from the origin, along the object's axes, or along the normal or the tangent.
enum class NoiseSpace { Spherical, Local, Normal, Tangent };

void Describe(engine::TypeBuilder<NoiseSpace>& type);

/// Where noise is sampled for a vertex and how it moves it. A plain value, so that a run can take a copy.
struct NoiseMapping {
    bool abs = false;
    bool usePosition = false, useRotation = false, useScale = false;
    engine::Vector3 offset;
    engine::Vector3 _magnitude;   ///< The strength on each axis for this run.
    engine::Vector3 speedOffset;  ///< How far the noise has scrolled.
    NoiseSpace space = NoiseSpace::Spherical;

    engine::Vector3 CalculateSampleCoordinate(engine::Vector3 vertex, const TransformData& transformData) const;
    engine::Vector3 TransformNoise(engine::Vector3 noise, engine::Vector3 position, engine::Vector3 normal,
                                   engine::Vector3 tangent) const;
    engine::Vector3 TransformNoise(float noise, engine::Vector3 position, engine::Vector3 normal,
                                   engine::Vector3 tangent) const {
        return TransformNoise({noise, noise, noise}, position, normal, tangent);
    }
};

/// What deformers that move vertices by scrolling noise have in common.
class NoiseDeformerComponent : public DeformerComponent, public NoiseMapping {
public:
    float globalMagnitude = 0;  ///< At zero the mesh keeps its shape.
    engine::Vector3 magnitude = engine::Vector3::One;
    engine::Vector3 speed;  ///< Cells of the noise that pass in a second.

    static void Describe(engine::TypeBuilder<NoiseDeformerComponent>& type);

    void PreModify() override;
    virtual float GetFrequency() const = 0;
};

}  // namespace MeshShaping
