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
    marks = Owner().GetComponentsInChildren<Renderer>(true);
    if (marks.empty()) Log::Error("DropMark on {} has no mark to show", Owner().Path());
    for (const Ref<Renderer>& mark : marks) mark->SetEnabled(false);
}

void DropMark::OnLateFrame() {
    const Ref<Transform> parent = GetTransform().Parent();
    if (!parent) return;
    const Vector3 from = parent->Position();
    const std::optional<Spot> spot = GroundUnder(from);
    Show(spot && Wanted(from.y - spot->point.y));
    if (!shown) return;
    GetTransform().SetPosition(spot->point + spot->normal * Clearance);
    GetTransform().SetRotation(Quaternion::FromTo(Vector3::Up, spot->normal));
}

std::optional<DropMark::Spot> DropMark::GroundUnder(Vector3 from) const {
    const auto hit = Physics::Raycast(from, Vector3::Down, reach, ground, Physics::Triggers::Ignore);
    if (!hit) return std::nullopt;
    return Spot{hit->point, hit->normal};
}

void DropMark::Show(bool show) {
    if (show == shown) return;
    shown = show;
    for (const Ref<Renderer>& mark : marks) {
        if (mark) mark->SetEnabled(show);
    }
}
