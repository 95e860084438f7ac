#pragma once

#include "game/fields/DropMark.h"

/// Her drop mark. She comes down on the float grid too, over a cap that has no collider, so the mark lies on whichever
/// is higher under her, as her floor does. It is hers alone while she is human; the swarm has its own.
class PlayerDropMark : public DropMark {
public:
    static void Describe(engine::TypeBuilder<PlayerDropMark>& type);

protected:
    std::optional<Spot> GroundUnder(engine::Vector3 from) const override;
    bool Wanted(float clearance) const override;
};
