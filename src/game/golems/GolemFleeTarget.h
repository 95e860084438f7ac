#pragma once

#include <optional>

#include "engine/scene/SceneObject.h"

/// A trigger volume where a fleeing golem takes heart and turns back.
class ExitSpot : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other);
};

/// Where the golems of an area run: first to a flee spot, then on to an exit.
class GolemFleeTarget : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> targetSpots;
    std::vector<engine::Ref<ExitSpot>> exits;

    static void Describe(engine::TypeBuilder<GolemFleeTarget>& type);

    /// The nearest flee spot; without one, `currentPosition`.
    engine::Vector3 GetFleeTarget(engine::Vector3 currentPosition) const;
    /// A random exit, and if possible not `avoidExit`. None if the area has no exits.
    std::optional<engine::Vector3> GetExitTarget(engine::Ref<ExitSpot> avoidExit = {}) const;
};
