#include "game/fields/DropMark.h"

#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"

using namespace engine;

namespace {

/// Lifted off the ground, so that it does not flicker into it.
constexpr float Clearance = 0.15f;

}  // namespace

void DropMark::Describe(TypeBuilder<DropMark>& type) {
    type.Field("showAbove", &DropMark::showAbove).AtLeast(0);
    type.Field("reach", &DropMark::reach).AtLeast(0);
    type.Field("ground", &DropMark::ground);
}

void DropMark::OnStart() {
    ring = GetComponentInChildren<Renderer>(true);
    if (!ring) Log::Error("DropMark on {} has no ring to show", Owner().Path());
}

void DropMark::OnLateFrame() {
    const Ref<Transform> parent = GetTransform().Parent();
    if (!ring || !parent) return;
    const Vector3 from = parent->Position();
    const auto hit = Physics::Raycast(from, Vector3::Down, reach, ground, Physics::Triggers::Ignore);
    const bool shown = hit && hit->distance > showAbove;
    if (ring->IsEnabled() != shown) ring->SetEnabled(shown);
    if (!shown) return;
    GetTransform().SetPosition(hit->point + hit->normal * Clearance);
    GetTransform().SetRotation(Quaternion::FromTo(Vector3::Up, hit->normal));
}
