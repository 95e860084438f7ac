#include "game/swarm/FireFuel.h"

#include "engine/physics/Collider.h"
#include "game/swarm/TovoBoid.h"

using namespace engine;

void FireFuel::Describe(TypeBuilder<FireFuel>& type) {
    type.Field("heat", &FireFuel::heat);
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

void FireFuel::OnDisable() { std::erase(TovoBoid::fires, this); }
void FireFuel::OnFrame() { heat = Math::Max(0, heat - 17.15f * Time::Delta()); }
void FireFuel::AddHeat() { heat += 20 * Time::Delta(); }

bool FireFuel::CloseToPlayer(Vector3 playerPos) const {
    constexpr float Reach = 85;
    return DistanceSquared(XZ(pos), XZ(playerPos)) < Reach * Reach;
}

FireInfo FireFuel::CloseMeasure(Vector3 point) const {
    return {radius, point - ClosestPointOnSegment(point, l1, l1 + dir)};
}
