/*
 * Turns a sphere collider into a lit area and enters it with the pathfinding and golem managers,
 * or takes it out again. A manager that has no instance at that moment is passed over.
 */
#include "game/golems/LightRegion.h"

#include "engine/types/TypeBuilder.h"
#include "game/golems/GolemManager.h"
#include "game/golems/PathfindingManager.h"

using namespace engine;
using Pathfinding::PathfindingManager;

void LightRegion::Describe(TypeBuilder<LightRegion>& type) {
    type.Requires<SphereCollider>();
    type.Field("canPetrifyGolems", &LightRegion::canPetrifyGolems);
}

void LightRegion::OnCreate() {
    sphereCollider = GetComponent<SphereCollider>();
    sphereCollider->SetTrigger(true);
    Register();
}

Vector2 LightRegion::FindNearestPointOnEdge(Vector2 point, float extraRadius) const {
    // Works from inside and outside alike: with the center at the origin, radius 10 and
    // extraRadius 2, the point (3, 4) gives (7.2, 9.6).
    return Center() + Normalized(point - Center()) * (Radius() + extraRadius);
}

void LightRegion::Register() {
    if (const auto paths = PathfindingManager::Instance()) paths->AddLightRegion(this);
    if (const auto golems = GolemManager::Instance()) golems->AddLightRegion(this);
}

void LightRegion::Deregister() {
    if (const auto paths = PathfindingManager::Instance()) paths->RemoveLightRegion(this);
    if (const auto golems = GolemManager::Instance()) golems->RemoveLightRegion(this);
}
