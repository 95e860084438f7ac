#pragma once

#include "game/player/SwarmWarp.h"

class PipeWarpRattle;

/// An opening out of which the swarm pours when the level starts. Its forward axis points into the opening.
class LevelWarp : public SwarmWarp {
public:
    static engine::Ref<LevelWarp> GetClosestLevelWarp(engine::Vector3 pos);

    void OnEnable();
    void OnFrame() { RefreshMouths(); }
    void OnDrawGizmos();

    float Duration() const override { return 4; }
    void LevelEntry();

private:
    void RefreshMouths();
    engine::Routine EntryShake();

    engine::Ref<PipeWarpRattle> rattle;
};
