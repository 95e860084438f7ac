#pragma once

#include "engine/scene/SceneObject.h"
#include "game/player/floatgrid/FloatGrid.h"

/// Holds a level's float grid and answers for it. The `FloatGridArea` components beside it say what goes into the bake.
class FloatGridManager : public engine::Component {
public:
    static inline engine::Ref<FloatGridManager> Inst;

    bool drawGridGizmos = true;
    // For the bake.
    float gridSize = 3;
    int smoothIterations = 4;  ///< How many cells wide the ramp around raised ground is.
    /// Left empty, it is the grid that the build has baked for this scene.
    engine::Ref<FloatGrid> grid;

    static void Describe(engine::TypeBuilder<FloatGridManager>& type);

    /// The lowest float where there is no grid.
    static float GetHeight(engine::Vector3 playerPos);
    /// Straight up where there is no grid.
    static engine::Vector3 GetNormal(engine::Vector3 playerPos);

    /// The states last for the run, so a level should set each of its own when it starts.
    static void ChangeAreaState(std::string_view name, bool active);
    static bool GetAreaState(std::string_view name);

    void OnCreate();
    void OnDrawGizmos();

    /// Bakes the scene as it stands into `grid`. Throws if there is no terrain.
    void ScanScene();
};
