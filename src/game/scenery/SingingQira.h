#pragma once

#include "engine/math/Color.h"
#include "game/scenery/ButterflyShape.h"

namespace engine {
class SkinnedMeshRenderer;
}

/// A butterfly on each vertex of an animated figure. As the scene raises the freedoms, they leave her for a spiral.
class SingingQira : public ButterflyShape {
public:
    /// The red of its vertex colours is the height on the figure, and their alpha the phase of a shimmer.
    engine::Ref<engine::SkinnedMeshRenderer> smr;
    std::vector<engine::Ref<engine::Transform>> spine;  ///< Strays gather above the third joint.
    engine::Ref<engine::Mesh> spiralMesh;  ///< A vertex and a normal for each of the figure's, in her space.

    // Each from 0 to 1.
    float freedom = 0, topFreedom = 0, bottomFreedom = 0;
    float away = 0;  ///< Moves the spiral's points up to 100 units against their normals.

    bool justStayWithIt = false;  ///< Overrules the freedoms.

    static void Describe(engine::TypeBuilder<SingingQira>& type);

private:
    int Init() override;
    void UpdateSwarmies() override;
    /// In the figure's space.
    engine::Vector3 SpiralPoint(int i) const;
    float FreedomAt(float height, float overall) const;

    engine::Ref<engine::Mesh> readMesh;
    std::vector<engine::Color> map;
    std::vector<engine::Vector3> spiralPositions, spiralNormals;
    bool first = true;
    float time = 0;
};
