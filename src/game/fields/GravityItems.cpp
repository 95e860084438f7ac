#include "game/fields/GravityItems.h"

#include "engine/physics/Physics.h"
#include "game/fields/TSR.h"

using namespace engine;

namespace {

/// How far under its bottom a thing holds it up.
constexpr float Below = 0.1f;
/// It counts as resting while it falls slower than this.
constexpr float RestingFall = 0.5f;
/// Units a second at which it slides off an edge.
constexpr float SlideSpeed = 6;
/// What it may rest on at once, and bodies the field holds at once, found without allocating.
constexpr int RoomUnder = 8;

}  // namespace

void GravityItems::Describe(TypeBuilder<GravityItems>& type) {
    type.Field("TSR", &GravityItems::TSR);
    type.Method("IsGrounded", &GravityItems::IsGrounded);
}

void GravityItems::OnStart() {
    body = GetComponent<Rigidbody>();
    collider = GetComponent<Collider>();
    field = TSR->GetComponent<Tessarine::TSR>();
    distance = collider->WorldBounds().Extents().y;
    under.reserve(RoomUnder);
    held.reserve(RoomUnder);
}

void GravityItems::OnFixedStep() {
    using enum RigidbodyConstraints;
    const Vector3 off = WayOff();
    const bool sideways = TSR->IsActiveSelf() || off != Vector3::Zero;
    body->SetConstraints(sideways ? FreezeRotation : FreezeRotation | FreezePositionX | FreezePositionZ);
    if (off != Vector3::Zero) body->SetVelocity(off * SlideSpeed + Vector3::Up * body->Velocity().y);
}

bool GravityItems::IsGrounded() const {
    return Physics::Raycast(GetTransform().Position(), Vector3::Down, distance + 0.1f).has_value();
}

Vector3 GravityItems::WayOff() {
    if (body->IsKinematic() || body->Velocity().y < -RestingFall) return Vector3::Zero;
    const Vector3 middle = collider->WorldBounds().Center();
    if (Physics::Raycast(middle, Vector3::Down, distance + Below, Physics::DefaultLayers, Physics::Triggers::Ignore))
        return Vector3::Zero;
    if (field && TSR->IsActiveSelf()) {
        field->GetHeldBodies(held);
        if (std::ranges::find(held, body) != held.end()) return Vector3::Zero;
    }
    // A slab under its bottom, a little wider than it, so that it slides on until nothing is left under it.
    const Vector3 half = collider->WorldBounds().Extents() + Vector3{Below, 0, Below};
    Physics::OverlapBox(middle + Vector3::Down * (half.y + Below / 2), {half.x, Below / 2, half.z},
                        Quaternion::Identity, under, Physics::DefaultLayers, Physics::Triggers::Ignore);
    Vector3 away = Vector3::Zero;
    for (const Ref<Collider>& support : under) {
        if (support != collider) away += Normalized(Horizontal(middle - support->ClosestPoint(middle)));
    }
    return Normalized(away);
}
