#include "game/fields/MagnetGrip.h"

#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"

using namespace engine;
using Tessarine::TSR;

void MagnetGrip::Describe(TypeBuilder<MagnetGrip>& type) {
    type.Field("zone", &MagnetGrip::zone);
    type.Field("player", &MagnetGrip::player);
    type.Field("elsewhereTag", &MagnetGrip::elsewhereTag);
}

void MagnetGrip::OnCreate() {
    TSR::OnApplyTSREvent += {this, &MagnetGrip::Pushed};
    ownTag = Owner().Tag();
}

void MagnetGrip::OnStart() {
    if (!zone || !player || elsewhereTag.empty())
        return Log::Error("MagnetGrip on {} needs a zone, the player and a tag for elsewhere", Owner().Path());
    Choose();
}

void MagnetGrip::OnDestroy() { TSR::OnApplyTSREvent -= {this, &MagnetGrip::Pushed}; }

void MagnetGrip::Pushed(Ref<TSR>, Ref<Rigidbody> body, Ref<Collider>) {
    if (body && &body->Owner() == &Owner()) pushed = true;
}

// Whichever steps first, it or the field, a push in one step keeps the body takeable through the next.
void MagnetGrip::OnFixedStep() {
    if (zone && player && !elsewhereTag.empty()) Choose();
}

void MagnetGrip::Choose() {
    const bool held = std::exchange(pushed, false);
    const bool within = zone->Owner().IsActive() && zone->WorldBounds().Contains(player->Position());
    Owner().SetTag(held || within ? ownTag : elsewhereTag);
}
