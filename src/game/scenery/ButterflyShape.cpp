/*
 * Sets up a swarm with as many butterflies as the derived class asks for, then in each late frame
 * lets that class move them before it draws their records together.
 */
#include "game/scenery/ButterflyShape.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/types/TypeBuilder.h"
#include "game/scenery/SetUp.h"

using namespace engine;

namespace {

const PropertyId Particles("Particles");

}  // namespace

void ButterflyShape::Describe(TypeBuilder<ButterflyShape>& type) {
    type.Field("particleMesh", &ButterflyShape::particleMesh);
    type.Field("particleMat", &ButterflyShape::particleMat);
}

void ButterflyShape::OnStart() {
    SetUpOrSwitchOff(*this, [this] { SetUp(); });
}

void ButterflyShape::SetUp() {
    Need(particleMesh && particleMat, "a butterfly mesh and material");
    particleMat = particleMat->Copy(*this);
    const int count = Init();
    Swarmies.resize(count);
    posRotRands.resize(count);
    // Made last, so a throw further up leaves it empty and `OnLateFrame` neither updates nor
    // draws.
    posRotRandBuffer.emplace(*particleMesh, *particleMat, Particles, count, sizeof(PosRotRand));
}

void ButterflyShape::OnLateFrame() {
    if (!posRotRandBuffer) return;
    UpdateSwarmies();
    posRotRandBuffer->Draw(posRotRands, Count(), Layer());
}
