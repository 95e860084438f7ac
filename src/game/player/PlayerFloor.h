#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Layer.h"

namespace engine {
class CharacterController;
}

/// What the player stands on, or would land on: the collider below her or the float grid, whichever is higher.
/// The grid is smoothed, and sampled ahead of her too, so that she starts to rise before she reaches a step.
class PlayerFloor {
public:
    float _lookAheadAmount = 5;        ///< The farthest ahead that the grid is sampled.
    float _movementSpeedScale = 0.3f;  ///< How far ahead for each unit of speed.
    float _yDampingTime = 0.27f;       ///< Seconds to reach a new height.

    // World heights; the lowest float where there is no such floor.
    float smoothFloatY = 0, colliderY = 0;
    engine::Vector3 smoothFloorNormal;
    bool groundedOnFloatGrid = true;

    static void Describe(engine::TypeBuilder<PlayerFloor>& type);

    float Height() const { return engine::Math::Max(smoothFloatY, colliderY); }
    bool IsFloatGrid() const { return smoothFloatY > colliderY; }

    /// With `snap` nothing is smoothed.
    void Update(const engine::CharacterController& capsule, engine::LayerMask layers, engine::Vector3 momentum,
                bool snap);

private:
    /// Sets `colliderY`, and returns the normal there.
    engine::Vector3 ProbeColliders(const engine::CharacterController& capsule, engine::LayerMask layers);
    void FollowFloatGrid(engine::Vector3 position, engine::Vector3 ahead, bool snap);

    float _floorHeightAhead = 0;
    float _currentFloorAheadVelocity = 0, _currentYVelocity = 0;
};
