#include "game/fields/GravityItems.h"

#include "engine/physics/Physics.h"

using namespace engine;

void GravityItems::Describe(TypeBuilder<GravityItems>& type) {
    type.Field("TSR", &GravityItems::TSR);
    type.Method("IsGrounded", &GravityItems::IsGrounded);
}

void GravityItems::OnStart() {
    body = GetComponent<Rigidbody>();
    distance = GetComponent<Collider>()->WorldBounds().Extents().y;
}

void GravityItems::OnFrame() {
    using enum RigidbodyConstraints;
    body->SetConstraints(TSR->IsActiveSelf() ? FreezeRotation : FreezeRotation | FreezePositionX | FreezePositionZ);
}

bool GravityItems::IsGrounded() const {
    return Physics::Raycast(GetTransform().Position(), Vector3::Down, distance + 0.1f).has_value();
}
