#pragma once

#include "engine/math/Geometry.h"
#include "engine/scene/SceneObject.h"

class FloatGridManager;

namespace Floating {

/// The meshes on and below one object, for the player to float on. The bake takes each enabled renderer that is not
/// tagged "NoFloat" and each disabled one that is tagged "ForceFloat", unless it has a solid collider of its own.
class ISampleGroup {
public:
    virtual ~ISampleGroup() = default;

    virtual engine::Transform& transform() const = 0;
    /// From the terrain at 0 to the top of the mesh at 1.
    virtual float multi() const = 0;
};

/// Always raises the grid.
struct SampleGroup : ISampleGroup {
    engine::Ref<engine::Transform> groupTransform;
    float heightMulti = 1;

    static void Describe(engine::TypeBuilder<SampleGroup>& type);

    engine::Transform& transform() const override { return *groupTransform; }
    float multi() const override { return heightMulti; }
};

/// Raises the grid while its area is switched on.
struct ChangeGroup : SampleGroup {
    std::string triggerName;

    static void Describe(engine::TypeBuilder<ChangeGroup>& type);
};

/// Fills the manager's grid from the terrains of the scene and the areas on the manager's object.
void Bake(FloatGridManager& manager);

}  // namespace Floating

/// Groups for the bake of the `FloatGridManager` on the same object.
class FloatGridArea : public engine::Component {
public:
    std::string areaName;  ///< Only a label.
    std::vector<Floating::SampleGroup> sampleGroups;
    std::vector<Floating::ChangeGroup> changeGroups;

    static void Describe(engine::TypeBuilder<FloatGridArea>& type);
};

namespace BoundsExt {
constexpr engine::Bounds Move(const engine::Bounds& bounds, engine::Vector3 move) {
    return {bounds.min + move, bounds.max + move};
}
}  // namespace BoundsExt
