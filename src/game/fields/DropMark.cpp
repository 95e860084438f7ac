/*
 * Casts a ray down from the parent each late frame and moves the mark to where it hits, tilted to
 * the surface. OnStart sorts the renderers into three lists, and Show switches these on and off as
 * the hit and the height above it demand. A second ray, against the land alone, chooses between
 * the top and ground lists. GroundUnder and Wanted are virtual, so a subclass can change where the
 * mark lands and when it shows without touching the rest.
 */
#include "game/fields/DropMark.h"

#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"

using namespace engine;

namespace {

/// Lifted off the ground, so that it does not flicker into it.
constexpr float Clearance = 0.15f;

/// The renderers below the child `name` of `mark`, if it has one.
std::vector<Ref<Renderer>> MarksOf(const Transform& mark, std::string_view name) {
    const Ref<Transform> child = mark.Find(name);
    return child ? child->Owner().GetComponentsInChildren<Renderer>(true) : std::vector<Ref<Renderer>>{};
}

bool Holds(const std::vector<Ref<Renderer>>& marks, const Ref<Renderer>& mark) {
    return std::find(marks.begin(), marks.end(), mark) != marks.end();
}

}  // namespace

void DropMark::Describe(TypeBuilder<DropMark>& type) {
    type.Field("showAbove", &DropMark::showAbove).AtLeast(0);
    type.Field("reach", &DropMark::reach).AtLeast(0);
    type.Field("ground", &DropMark::ground);
    type.Field("land", &DropMark::land);
    type.Field("topAbove", &DropMark::topAbove).AtLeast(0);
}

void DropMark::OnStart() {
    topMarks = MarksOf(GetTransform(), "Top");
    groundMarks = MarksOf(GetTransform(), "Ground");
    for (const Ref<Renderer>& mark : Owner().GetComponentsInChildren<Renderer>(true)) {
        if (!Holds(topMarks, mark) && !Holds(groundMarks, mark)) marks.push_back(mark);
    }
    if (marks.empty() && topMarks.empty() && groundMarks.empty())
        Log::Error("DropMark on {} has no mark to show", Owner().Path());
    // Without a land IsTop is always false, so the top marks would never be switched on.
    if (land.bits == 0 && !topMarks.empty()) Log::Error("DropMark on {} has a top mark but no land", Owner().Path());
    // Show returns early when nothing changes. Claiming to be shown first makes this call go
    // through and switch off every renderer found above.
    shown = true;
    Show(false, false);
}

void DropMark::OnLateFrame() {
    const Ref<Transform> parent = GetTransform().Parent();
    if (!parent) return;
    const Vector3 from = parent->Position();
    const std::optional<Spot> spot = GroundUnder(from);
    const bool show = spot && Wanted(from.y - spot->point.y);
    // The second ray is cast only for a mark that shows, which also means that the spot exists
    // when it is read.
    Show(show, show && IsTop(spot->point));
    // Past this line the mark shows, and it shows only with a spot, so the spot can be read
    // without another check.
    if (!shown) return;
    GetTransform().SetPosition(spot->point + spot->normal * Clearance);
    GetTransform().SetRotation(Quaternion::FromTo(Vector3::Up, spot->normal));
}

std::optional<DropMark::Spot> DropMark::GroundUnder(Vector3 from) const {
    const auto hit = Physics::Raycast(from, Vector3::Down, reach, ground, Physics::Triggers::Ignore);
    if (!hit) return std::nullopt;
    return Spot{hit->point, hit->normal};
}

bool DropMark::IsTop(Vector3 point) const {
    // An empty mask could hit nothing, and a miss below counts as a top.
    if (land.bits == 0) return false;
    // Where no land lies below, as over water, what it lies on is above whatever there is.
    const auto below =
        Physics::Raycast(point + Vector3::Up * Clearance, Vector3::Down, reach, land, Physics::Triggers::Ignore);
    // With topAbove at 1.5, a hit at height 4 over land at 2 is a top, over land at 3 it is not.
    // Where the hit is the land itself, the difference is about 0.
    return !below || point.y - below->point.y > topAbove;
}

void DropMark::Show(bool show, bool top) {
    if (show == shown && top == onTop) return;
    shown = show;
    onTop = top;
    const auto enable = [](const std::vector<Ref<Renderer>>& marks, bool on) {
        for (const Ref<Renderer>& mark : marks) {
            if (mark) mark->SetEnabled(on);
        }
    };
    enable(marks, show);
    enable(topMarks, show && top);
    enable(groundMarks, show && !top);
}
