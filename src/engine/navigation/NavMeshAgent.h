#pragma once

#include <optional>

#include "engine/scene/SceneObject.h"

namespace engine {

enum class ObstacleAvoidance { None, Good };

void Describe(TypeBuilder<ObstacleAvoidance>& type);

/// Walks its object over the scene's `NavMeshSurface`. Disabled, it stands still, forgets its destination and is
/// not avoided by others. If something else moves the object, the agent goes on from there.
class NavMeshAgent : public Component {
public:
    static constexpr int LeastImportant = 99;

    float radius = 4;  ///< Agents keep their circles apart.
    float speed = 20;
    float acceleration = 80;
    float angularSpeed = 120;  ///< Degrees a second.
    float stoppingDistance = 0;
    ObstacleAvoidance obstacleAvoidance = ObstacleAvoidance::Good;
    int avoidancePriority = 50;  ///< The lower it is, the less this agent swerves for others.
    bool updatePosition = true;
    bool updateRotation = true;

    static void Describe(TypeBuilder<NavMeshAgent>& type);

    void OnEnable();
    void OnDisable();

    /// Heads for the nearest point that can be reached. Cheap enough for every frame: the path is kept while the
    /// destination stays or only drifts. Ignored while disabled.
    void SetDestination(Vector3 point);
    Vector3 Velocity() const { return velocity; }
    /// How many path searches it has asked for.
    int SearchCount() const { return searchCount; }

private:
    friend class Crowd;

    std::optional<Vector3> destination;
    Vector3 velocity;
    int searchCount = 0;
};

}  // namespace engine
