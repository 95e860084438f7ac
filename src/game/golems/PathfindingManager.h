#pragma once

#include "engine/scene/SceneObject.h"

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
    bool drawGizmos = false;

    static void Describe(engine::TypeBuilder<PathfindingManager>& type);
    static engine::Ref<PathfindingManager> Instance() { return instance; }

    void OnCreate();
    void OnFrame();
    void OnDrawGizmos();

    void AddAgent(engine::Ref<Agent> agent);
    void RemoveAgent(engine::Ref<Agent> agent);
    void AddLightRegion(engine::Ref<LightRegion> lightRegion);
    void RemoveLightRegion(engine::Ref<LightRegion> lightRegion);
    void FindPath(Agent& agent);

private:
    static inline engine::Ref<PathfindingManager> instance;
};

}  // namespace Pathfinding
