#pragma once

#include "game/scenery/ButterflyShape.h"

/// A great cloud of butterflies that swirls high above this object, and after a while sinks to the ground.
class PreConcertSwarm : public ButterflyShape {
public:
    int count = 0;
    float checkRadius = 0;        ///< How far out they look for spots to sit on.
    engine::LayerMask mask;       ///< What they may sit on.
    engine::LayerMask avoidMask;  ///< No spot lies above or below these, triggers included.
    float comeDownAfter = 0;      ///< Seconds.
    float swarmHeight = 0;
    float freedom = 0;  ///< The share of that height at which they appear.

    static void Describe(engine::TypeBuilder<PreConcertSwarm>& type);

private:
    int Init() override;
    void UpdateSwarmies() override;
    std::optional<engine::RaycastHit> FindSitSpot() const;
    engine::Routine ComeDown();

    std::vector<ConcertButterfly> butter;
};
