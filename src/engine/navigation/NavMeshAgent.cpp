/*
 * Ties an agent's place among the walkers to its being enabled, and exposes its settings to the
 * type system. Setting a destination only records it; `Crowd` picks it up on its next step and
 * decides whether to search.
 */
#include "engine/navigation/NavMeshAgent.h"

#include "engine/navigation/NavMeshSurface.h"
#include "engine/types/TypeBuilder.h"

namespace engine {

void Describe(TypeBuilder<ObstacleAvoidance>& type) {
    type.Values({{"None", ObstacleAvoidance::None}, {"Good", ObstacleAvoidance::Good}});
}

void NavMeshAgent::Describe(TypeBuilder<NavMeshAgent>& type) {
    type.Field("radius", &NavMeshAgent::radius).AtLeast(0.1);
    type.Field("speed", &NavMeshAgent::speed).AtLeast(0);
    type.Field("acceleration", &NavMeshAgent::acceleration).AtLeast(0);
    type.Field("angularSpeed", &NavMeshAgent::angularSpeed).AtLeast(0);
    type.Field("stoppingDistance", &NavMeshAgent::stoppingDistance).AtLeast(0);
    type.Field("obstacleAvoidance", &NavMeshAgent::obstacleAvoidance);
    // The field is public and code can go past this range, so `Crowd::Configure` clamps it again.
    type.Field("avoidancePriority", &NavMeshAgent::avoidancePriority).Range(0, LeastImportant);
    type.Field("updatePosition", &NavMeshAgent::updatePosition);
    type.Field("updateRotation", &NavMeshAgent::updateRotation);
    type.Method("SetDestination", &NavMeshAgent::SetDestination);
}

void NavMeshAgent::OnEnable() { NavMeshSurface::Admit(*this); }

void NavMeshAgent::OnDisable() {
    NavMeshSurface::Dismiss(*this);
    // Enabled again, the agent stays without a goal until the next `SetDestination`; its search
    // count goes on.
    destination.reset();
    velocity = {};
}

void NavMeshAgent::SetDestination(Vector3 point) {
    // A refused point leaves the former destination in force.
    if (IsActiveAndEnabled() && IsFinite(point)) destination = point;
}

}  // namespace engine
