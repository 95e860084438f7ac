/*
 * Gives the swarm a hot capsule to measure itself against. OnEnable caches the capsule in world
 * space and lists the fire in TovoBoid::fires, and OnDisable takes it off the list again.
 * Swarmy::CheckFireHit asks CloseMeasure how far a butterfly is from the axis and calls AddHeat
 * when one burns, which sets off the flare that OnFrame then lets die down.
 */
#include "game/swarm/FireFuel.h"

#include "engine/audio/SoundEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "game/swarm/TovoBoid.h"

using namespace engine;

void FireFuel::Describe(TypeBuilder<FireFuel>& type) {
    type.Field("heat", &FireFuel::heat);
    type.Field("burning", &FireFuel::burning);
    type.Field("glow", &FireFuel::glow);
    type.Field("blaze", &FireFuel::blaze);
    type.Field("flareGain", &FireFuel::flareGain).AtLeast(1);
    // Kept above 0 because OnFrame divides by it.
    type.Field("flareSeconds", &FireFuel::flareSeconds).AtLeast(0.01f);
    type.Field("crackleGap", &FireFuel::crackleGap).AtLeast(0);
    type.Method("AddHeat", &FireFuel::AddHeat);
}

void FireFuel::OnEnable() {
    CapsuleCollider& coll = *GetComponent<CapsuleCollider>();
    const Vector3 half = Vector3::Up * (coll.Height() / 2);
    l1 = GetTransform().TransformPoint(coll.Center() + half);
    dir = GetTransform().TransformPoint(coll.Center() - half) - l1;
    pos = l1 + dir / 2;
    radius = GetTransform().LocalScale().x * coll.Radius();
    coll.SetTrigger(true);
    TovoBoid::fires.push_back(this);
}

void FireFuel::OnStart() {
    // A full gap at the start lets the first burn be heard at once.
    sinceCrackle = crackleGap;
    if (glow) glowIntensity = glow->intensity;
    if (blaze) blazeRate = blaze->emissionRate;
}

void FireFuel::OnDisable() { std::erase(TovoBoid::fires, this); }

void FireFuel::OnFrame() {
    heat = Math::Max(0, heat - 17.15f * Time::Delta());
    sinceCrackle += Time::Delta();
    flare = Math::Max(0, flare - Time::Delta() / flareSeconds);
    // Squared, so the flare drops fast at first: at 0.5 and a flareGain of 2.5 the gain is 1.375.
    const float gain = Math::Lerp(1, flareGain, Math::Square(flare));
    if (glow) glow->intensity = glowIntensity * gain;
    if (blaze) blaze->emissionRate = blazeRate * gain;
}

void FireFuel::AddHeat() {
    heat += 20 * Time::Delta();
    flare = 1;
    if (!burning || sinceCrackle < crackleGap) return;
    sinceCrackle = 0;
    burning->Play();
}

bool FireFuel::CloseToPlayer(Vector3 playerPos) const {
    constexpr float Reach = 85;
    return DistanceSquared(XZ(pos), XZ(playerPos)) < Reach * Reach;
}

FireInfo FireFuel::CloseMeasure(Vector3 point) const {
    return {radius, point - ClosestPointOnSegment(point, l1, l1 + dir)};
}
