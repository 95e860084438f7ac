/*
 * Decides when the swarm's ground mark shows: never unless the player is a swarm outside a warp,
 * and then when DropMark wants it or the swarm hovers higher than hoversAbove.
 */
#include "game/swarm/SwarmMark.h"

#include "game/player/PlayerController.h"
#include "game/player/SwarmWarp.h"
#include "game/swarm/TovoBoid.h"

using namespace engine;

void SwarmMark::Describe(TypeBuilder<SwarmMark>& type) {
    type.Base<PlayerDropMark>();
    type.Field("hoversAbove", &SwarmMark::hoversAbove).AtLeast(0);
}

bool SwarmMark::Wanted(float clearance) const {
    if (!PlayerController::isSwarm || SwarmWarp::Warping) return false;
    return DropMark::Wanted(clearance) || (TovoBoid::Inst && TovoBoid::Inst->Hover() > hoversAbove);
}
