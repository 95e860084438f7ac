#pragma once

#include "game/player/PlayerDropMark.h"

/// The swarm's mark on the ground: where it is over the ground and where it will settle, which is what a hoop or a
/// plate takes. It shows while the swarm flies, and while it hovers on its way, as it does whenever it moves: from the
/// camera a swarm up in the air seems to be over ground far beyond it, and it sinks back as soon as it is left still.
class SwarmMark : public PlayerDropMark {
public:
    float hoversAbove = 3;  ///< It also shows while the swarm's middle is this far above her.

    static void Describe(engine::TypeBuilder<SwarmMark>& type);

protected:
    bool Wanted(float clearance) const override;
};
