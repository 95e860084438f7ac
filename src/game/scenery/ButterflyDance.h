#pragma once

#include "game/scenery/ButterflyShape.h"

namespace engine {
class TextAsset;
}

/// Butterflies that form one figure after another in the air. The figures follow this object's pose and its x scale.
///
/// A shape file is a 32-bit count and then three 32-bit floats for each point, little-endian, with x negated.
/// Butterfly i takes point i of every shape, so there are as many as the smallest shape has points.
class ButterflyDance : public ButterflyShape {
public:
    std::vector<engine::Ref<engine::TextAsset>> shapes;

    static void Describe(engine::TypeBuilder<ButterflyDance>& type);
    /// Throws `Error` if the bytes end before the points do.
    static std::vector<engine::Vector3> ReadShape(std::string_view bytes);

    void OnFrame();

private:
    int Init() override;
    void UpdateSwarmies() override;
    engine::Routine Dance();

    std::vector<std::vector<engine::Vector3>> pts;
    int lastShape = 0, currentShape = 0;
    float shapeLerp = 0;
    float offset = 0;  ///< Puts several dances out of step.
};
