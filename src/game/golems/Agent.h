#pragma once

#include "engine/navigation/NavMeshAgent.h"
#include "game/golems/pathfinding/Paths.h"

namespace Pathfinding {

/// Steers the navigation agent beside it: to `Goal` while it has a path, and otherwise away from the nearest light.
class Agent : public engine::Component {
public:
    float Radius = 5;  ///< The clearance it wants from light.
    bool HasPath = false;
    engine::Vector3 Goal;
    engine::Ref<engine::NavMeshAgent> navMeshAgent;
    bool pathfindingActive = false;
    float lookAheadOffset = 0;

    static void Describe(engine::TypeBuilder<Agent>& type);

    /// Ahead of any `OnStart`, in which the golem sets it up.
    void OnCreate() { navMeshAgent = GetComponent<engine::NavMeshAgent>(); }
    void OnStart() { Register(); }
    void OnEnable() { Register(); }
    void OnDisable();
    void OnFrame();
    void OnDrawGizmos();

    float GetCurrentMoveSpeed() const { return Length(navMeshAgent->Velocity()); }
    void SetMoveSpeed(float moveSpeed) { navMeshAgent->speed = moveSpeed; }
    void SetStoppingDistance(float stoppingDistance) { navMeshAgent->stoppingDistance = stoppingDistance; }
    void SetAngularSpeed(float degreesPerSecond) { navMeshAgent->angularSpeed = degreesPerSecond; }
    void SetAvoidancePriority(int priority) { navMeshAgent->avoidancePriority = priority; }
    void EnableObstacleAvoidance() { navMeshAgent->obstacleAvoidance = engine::ObstacleAvoidance::Good; }
    void DisableObstacleAvoidance() { navMeshAgent->obstacleAvoidance = engine::ObstacleAvoidance::None; }
    void EnablePathfinding() { SetPathfinding(true); }
    void DisablePathfinding() { SetPathfinding(false); }

    /// A way through the tangent graph. Steering does not use it: that is left to the navigation mesh.
    const GroundPath& Path() const { return path; }
    void SetPath(GroundPath links);
    /// The point of that way to head for from `moveAheadDistance` further on.
    engine::Vector2 FindFuturePointOnPath(engine::Vector2 currentPosition, engine::Vector2 forward,
                                          float moveAheadDistance) const;

private:
    engine::Vector2 FindNearestPointOnPath(engine::Vector2 position) const {
        return NearestPointOnPath(path, position);
    }
    void Register();
    void SetPathfinding(bool active);
    void MoveAlongPath() { navMeshAgent->SetDestination(Goal); }
    void MoveAwayFromPoint(engine::Vector3 point) { MoveAlong(GetTransform().Position() - point); }
    void MoveTowardsPoint(engine::Vector3 point) { MoveAlong(point - GetTransform().Position()); }
    void MoveAlong(engine::Vector3 direction);

    GroundPath path;
    std::optional<engine::Vector3> markedDestination;  ///< Of this frame's move without a path, for the gizmo pass.
};

}  // namespace Pathfinding
