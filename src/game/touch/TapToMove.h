#pragma once

#include <optional>

#include "engine/math/Geometry.h"
#include "engine/scene/SceneObject.h"

/// Works the move actions so that the player heads straight for the place that was touched, or after a finger that
/// stays down. She stops when she is there, or when something has held her up for a moment.
class TapToMove : public engine::Component {
public:
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::SceneObject> marker;  ///< Stands at her goal while she has one.
    engine::LayerMask groundLayers;
    float arrivalRadius = 2;
    float brakingDistance = 8;  ///< The stick eases off over this last stretch.
    float patience = 1;         ///< Seconds.

    static void Describe(engine::TypeBuilder<TapToMove>& type);

    void OnFrame();
    void OnDisable() { Stop(); }

private:
    void FollowFingers(const engine::Camera& camera);
    void AimAt(const engine::Ray& ray);
    void Steer(const engine::Camera& camera);
    void Stop();

    std::optional<int> fingerId;
    std::optional<engine::Vector3> goal;
    float nearestSoFar = 0, giveUpAt = 0;
};
