/*
 * Chooses a destination for the navigation agent in each frame and switches that agent on and off.
 * With a path it heads for Goal; without one it steps away from a light region within Radius. The
 * stored path itself only serves look-ahead queries and gizmos.
 */
#include "game/golems/Agent.h"

#include "engine/render/Gizmos.h"
#include "engine/types/TypeBuilder.h"
#include "game/golems/GolemManager.h"
#include "game/golems/LightRegion.h"
#include "game/golems/PathfindingManager.h"

using namespace engine;

namespace Pathfinding {

void Agent::Describe(TypeBuilder<Agent>& type) {
    type.Requires<NavMeshAgent>();
    type.Field("Radius", &Agent::Radius).AtLeast(0);
    type.Field("pathfindingActive", &Agent::pathfindingActive).Transient();
    type.Field("lookAheadOffset", &Agent::lookAheadOffset);
}

void Agent::Register() {
    if (const auto manager = PathfindingManager::Instance()) manager->AddAgent(this);
}

void Agent::OnDisable() {
    if (const auto manager = PathfindingManager::Instance()) manager->RemoveAgent(this);
}

void Agent::OnFrame() {
    markedDestination.reset();
    if (!pathfindingActive) {
        // Switching pathfinding off also drops the path, so after it is switched on again the
        // agent only avoids light until HasPath is set anew.
        HasPath = false;
    } else if (HasPath) {
        MoveAlongPath();
    } else if (const auto light = GolemManager::InLightRegion(GetTransform().Position(), Radius).region) {
        MoveAwayFromPoint(light->GetTransform().Position());
    }
}

void Agent::SetPath(GroundPath links) {
    path = std::move(links);
    HasPath = true;
}

Vector2 Agent::FindFuturePointOnPath(Vector2 currentPosition, Vector2 forward, float moveAheadDistance) const {
    // From (0, 0) with forward (0, 2) and a distance of 3, the search starts at (0, 3).
    return FindNearestPointOnPath(currentPosition + Normalized(forward) * moveAheadDistance);
}

void Agent::OnDrawGizmos() {
    if (HasPath) DrawPathGizmos(path, GetTransform().Position().y);
    if (!markedDestination) return;
    Gizmos::SetColor({1, 0, 0, 1});
    Gizmos::DrawWireCapsule(*markedDestination + Vector3::Up * 5, *markedDestination, 1);
}

void Agent::SetPathfinding(bool active) {
    pathfindingActive = active;
    navMeshAgent->SetEnabled(active);
    navMeshAgent->updatePosition = navMeshAgent->updateRotation = active;
}

void Agent::MoveAlong(Vector3 direction) {
    constexpr float Stride = 30;
    // The length of `direction` does not matter: at (10, 0, 0) with a light at (7, 0, 0), the
    // destination is (40, 0, 0).
    markedDestination = GetTransform().Position() + Normalized(Horizontal(direction)) * Stride;
    navMeshAgent->SetDestination(*markedDestination);
}

}  // namespace Pathfinding
