/*
 * Keeps the lists of agents and light regions, and in each frame marks the active agents as having
 * a path. Building the tangent graph is a separate road: GenerateGraph turns the lights into
 * circles and hands them to the generator, and OnFrame never calls it. The graph therefore shows
 * the lights as they stood when it was last generated.
 */
#include "game/golems/PathfindingManager.h"

#include "core/extensions/CollectionExt.h"
#include "engine/platform/Log.h"
#include "engine/render/Gizmos.h"
#include "engine/types/TypeBuilder.h"
#include "game/golems/Agent.h"
#include "game/golems/LightRegion.h"

using namespace engine;

namespace Pathfinding {
namespace {

// Draws the circle as 24 chords of 15 degrees each, at the height of the centre.
void DrawGroundCircle(Vector3 center, float radius) {
    constexpr int Step = 15;
    const auto at = [&](float angle) { return center + Vector3{Math::SinDeg(angle), 0, Math::CosDeg(angle)} * radius; };
    for (int angle = 0; angle < 360; angle += Step) Gizmos::DrawLine(at(angle), at(angle + Step));
}

}  // namespace

void PathfindingManager::Describe(TypeBuilder<PathfindingManager>& type) {
    type.Field("graphUpdateTime", &PathfindingManager::graphUpdateTime);
    type.Field("targetMoveAheadAmount", &PathfindingManager::targetMoveAheadAmount);
    type.Field("drawGizmos", &PathfindingManager::drawGizmos);
    type.Field("equalityTolerance", &PathfindingManager::equalityTolerance);
    type.Method("GenerateGraph", &PathfindingManager::GenerateGraph).Private();
}

// The first manager to be created becomes the shared instance. A later one destroys its whole
// owner, not just this component, and leaves the instance as it was.
void PathfindingManager::OnCreate() {
    if (!instance) {
        instance = this;
        return;
    }
    Log::Warning("PathfindingManager already exists. Destroying duplicate");
    Destroy(Owner());
}

void PathfindingManager::OnStart() {
    // The test reads equalityTolerance through this at each comparison, so a changed value counts
    // from the next look-up on.
    _graphGenerator.graph.SetContentEqualsComparer(
        [this](Vector2 a, Vector2 b) { return PathfindingUtilities::AlmostEqual(a, b, equalityTolerance); });
}

void PathfindingManager::GenerateGraph() {
    PrepareCircles();
    // The circles must be set before generating, and SetCircles throws if two of them share a
    // hash, which leaves the old graph in place.
    _graphGenerator.SetCircles(_circles);
    _graphGenerator.GenerateGraph();
}

void PathfindingManager::PrepareCircles() {
    // Starting from an empty list keeps circles of the previous run from being taken for
    // duplicates.
    _circles.clear();
    for (const Ref<LightRegion> region : lightRegions) {
        _circles.push_back({region->Radius(), XZ(region->GetTransform().Position())});
    }
}

void PathfindingManager::OnFrame() {
    for (const Ref<Agent> agent : agents) {
        if (agent->pathfindingActive) FindPath(*agent);
    }
}

void PathfindingManager::OnDrawGizmos() {
    Gizmos::SetColor({1, 1, 1, 1});
    // Agent circles are drawn even when drawGizmos is off, which governs the graph alone.
    for (const Ref<Agent> agent : agents) DrawGroundCircle(agent->GetTransform().Position(), agent->Radius);
    if (drawGizmos) DrawGraphGizmos(_graphGenerator.graph);
}

void PathfindingManager::AddAgent(Ref<Agent> agent) { listExt::AddUnique(agents, agent); }
void PathfindingManager::RemoveAgent(Ref<Agent> agent) { std::erase(agents, agent); }
void PathfindingManager::AddLightRegion(Ref<LightRegion> lightRegion) { listExt::AddUnique(lightRegions, lightRegion); }
void PathfindingManager::RemoveLightRegion(Ref<LightRegion> lightRegion) { std::erase(lightRegions, lightRegion); }
void PathfindingManager::FindPath(Agent& agent) { agent.HasPath = true; }

}  // namespace Pathfinding
