#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {
class Rigidbody;
}

/// Carries a handle's place within one box over to another box, axis by axis. A box is a transform: its position is
/// the centre and its local scale the size.
class PositionMapping : public engine::Component {
public:
    enum class Axis { None, X_Position, Y_Position, Z_Position };

    engine::Ref<engine::Transform> getPosition;  ///< The handle.
    engine::Ref<engine::Transform> getBounds, setBounds;
    /// The axis that each of the handle's drives. Of two that drive the same, the later wins.
    Axis mapXPositionTo = Axis::None, mapYPositionTo = Axis::None, mapZPositionTo = Axis::None;

    static void Describe(engine::TypeBuilder<PositionMapping>& type);

protected:
    /// `position`, with the driven axes as the handle has them.
    engine::Vector3 Mapped(engine::Vector3 position) const;
};

void Describe(engine::TypeBuilder<PositionMapping::Axis>& type);

/// Moves an object by a handle.
class MapObjectPositions : public PositionMapping {
public:
    engine::Ref<engine::Transform> setPosition;

    static void Describe(engine::TypeBuilder<MapObjectPositions>& type);

    void OnFrame();
};

/// Drives a body by a handle, and the handle by the body, so that what blocks one holds the other. On the way back
/// each axis drives the same axis, whatever the mapping.
class MapPositionsWithPhysics : public PositionMapping {
public:
    engine::Ref<engine::Rigidbody> setPosition;
    float moveSpeed = 5;  ///< Has no effect: the body covers any distance in one step.

    static void Describe(engine::TypeBuilder<MapPositionsWithPhysics>& type);

    void OnStart() { PlaceHandle(); }
    void OnFixedStep();

private:
    engine::Vector3 GetNewPosition() const;
    void PlaceHandle();
};
