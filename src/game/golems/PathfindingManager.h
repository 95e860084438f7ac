#pragma once

#include "engine/scene/SceneObject.h"
#include "game/golems/pathfinding/AStar.h"
#include "game/golems/pathfinding/GraphGenerator.h"

class LightRegion;

namespace Pathfinding {

class Agent;

/// Knows a scene's agents and the lights in their way. It grants every active agent a path and leaves the finding to
/// the navigation mesh.
class PathfindingManager : public engine::Component {
public:
    std::vector<engine::Ref<LightRegion>> lightRegions;
    std::vector<engine::Ref<Agent>> agents;
    float graphUpdateTime = 0.5f;
    float targetMoveAheadAmount = 10;
    float equalityTolerance = 0.25f;  ///< Points of the tangent graph that are nearer than this are one node.
    bool drawGizmos = false;

    static void Describe(engine::TypeBuilder<PathfindingManager>& type);
    static engine::Ref<PathfindingManager> Instance() { return instance; }

    void OnCreate();
    void OnStart();
    void OnFrame();
    void OnDrawGizmos();

    void AddAgent(engine::Ref<Agent> agent);
    void RemoveAgent(engine::Ref<Agent> agent);
    void AddLightRegion(engine::Ref<LightRegion> lightRegion);
    void RemoveLightRegion(engine::Ref<LightRegion> lightRegion);
    void FindPath(Agent& agent);

private:
    /// Builds the tangent graph round the lights. Play has no need of it, so it is empty unless a tool asks.
    void GenerateGraph();
    void PrepareCircles();

    static inline engine::Ref<PathfindingManager> instance;

    std::vector<Circle> _circles;
    GraphGenerator _graphGenerator;
    AStar<engine::Vector2> _pathfinder{_graphGenerator.graph, AStarHeuristic<engine::Vector2>::EuclideanDistance()};
};

}  // namespace Pathfinding
