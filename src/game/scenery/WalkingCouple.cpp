/*
 * Turns the child objects into a smoothed, ground-hugging path once at the start, then walks two
 * characters along it. In each frame the swarm's nearest point on the path becomes a wanted
 * distance, each walker's own distance chases it, and the lane point at that distance becomes the
 * goal that its body chases. The two chases in a row soften the movement. The late frame then
 * bends the spines toward the player.
 */
#include "game/scenery/WalkingCouple.h"

#include <algorithm>

#include "core/extensions/VectorExt.h"
#include "devtools/draw/DRAW.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "engine/types/TypeBuilder.h"
#include "game/player/PlayerController.h"
#include "game/scenery/SetUp.h"

using namespace engine;

namespace {

constexpr AnimatorId IsWalking("Is Walking");
constexpr LayerMask Walkway = LayerMask::Of(29);
constexpr Vector3 CastLift{0, 100, 0};
// Starting 100 above, the cast reaches 900 below the point.
constexpr float CastDepth = 1000;
// Serves both as each walker's distance from the middle of the path and as the radius of the
// ground probe.
constexpr float HalfGap = 3;

struct Waypoint {
    Vector3 position;
    Quaternion rotation;
};

/// Puts a point between each two, bent toward where the path comes from and goes on to.
std::vector<Waypoint> Subdivided(const std::vector<Waypoint>& points) {
    // Needs at least one point. Of n points it makes 2n - 1 and keeps the originals in place.
    std::vector<Waypoint> finer{points.front()};
    for (int k = 0; k + 1 < CountOf(points); ++k) {
        const Vector3 a = points[k].position, b = points[k + 1].position, middle = (a + b) / 2;
        const auto carriedOn = [&](Vector3 end, int beyond) {
            // At the ends of the path there is no neighbour to bend toward, so the plain middle
            // stands in.
            if (beyond < 0 || beyond >= CountOf(points)) return middle;
            return end + Normalized(end - points[beyond].position) * (Distance(a, b) / 2);
        };
        // For a = (0, 0) and b = (10, 0), coming from (0, -10) with nothing after b, the guesses
        // are (0, 5) and (5, 0), and the new point is (4.375, 0.625). It swings out a little, as a
        // walker would in a bend. Points in an even, straight row stay straight.
        finer.push_back({(middle * 6 + carriedOn(a, k - 1) + carriedOn(b, k + 2)) / 8,
                         Slerp(points[k].rotation, points[k + 1].rotation, 0.5f)});
        finer.push_back(points[k + 1]);
    }
    return finer;
}

bool HasTwoOrMore(const std::vector<Ref<Transform>>& list) {
    return list.size() >= 2 && std::ranges::all_of(list, [](const auto& item) { return bool(item); });
}

}  // namespace

// Projects the point onto the line: with a start of (0, 0) and a direction of (10, 0), the point
// (4, 3) gives 40 / 100 = 0.4.
float WalkingCouple::Line::LerpOf(Vector2 point) const { return Math::Ratio(Dot(point - l1, dir), LengthSquared(dir)); }

Vector2 WalkingCouple::Line::ClosestPoint(Vector2 point, bool unclamped) const {
    return l1 + dir * (unclamped ? LerpOf(point) : Math::Clamp01(LerpOf(point)));
}

Vector3 WalkingCouple::Segment::GetOffsetPos(float lerp, int id) const {
    // The waypoints' own rotations come on top of the path's direction, so turning a waypoint
    // swings the lanes around the path there.
    const Quaternion facing = Quaternion::LookRotation(FromXZ(Normalized(line.dir))) * Slerp(rotA, rotB, lerp);
    return GetPos(lerp) + facing * Vector3::Right * (id == 0 ? -HalfGap : HalfGap);
}

void WalkingCouple::Segment::Draw() const { DRAW::Vector(a, b - a).SetColor({1, 0, 1, 1}); }

WalkingCouple::Character::Character(Transform& body, std::vector<Ref<Transform>> joints, int index)
    : trans(body),
      spine(std::move(joints)),
      animator(body.GetComponent<Animator>()),
      id(index),
      pos(body.Position()),
      goal(pos),
      rot(body.Rotation()),
      goalRot(rot) {
    Need(bool(animator), "an animator on each character");
    Need(HasTwoOrMore(spine), "two spine joints or more for each character");
}

void WalkingCouple::Character::UpdateDist(float wanted) {
    const float dt = Time::Delta(), slowness = static_cast<float>(id);
    // Within 6 units, or 6.5 for the second walker, there is no urge, which keeps them from
    // fidgeting. At 9 units the first has (9 - 6) * 0.3 = 0.9. With a full urge its pace settles
    // near 50 / 5.5, or about 9 units a second.
    const float urge = Math::Clamp01((std::abs(wanted - dist) - (6 + 0.5f * slowness)) * 0.3f);
    // Capped as the position's drag is, so that the longest frames stop the walk instead of turning it round.
    distMV = distMV * Math::Max(1 - dt * (5.5f - slowness), 0) + dt * urge * Math::Sign(wanted - dist);
    dist += dt * distMV * (50 - 9 * slowness);
}

Vector3 WalkingCouple::Character::UpdatePos(Vector3 point) {
    const float dt = Time::Delta(), slowness = static_cast<float>(id);
    goal = Lerp(goal, Horizontal(point), dt * 4);
    const float urge = Math::Clamp01((Distance(goal, pos) - (2 + slowness)) * 0.5f);
    // Capped, or the longest frames would reverse the velocity and make it grow.
    posMV = posMV * Math::Max(1 - dt * (10.5f - slowness), 0) + Normalized(goal - pos) * (urge * dt);

    const bool moving = LengthSquared(posMV) > 0.001f;
    // Takes half a second to go from standing to full speed or back. It scales the step, the
    // turning and the animation together.
    speed = Math::Clamp01(speed + (moving ? 2 : -2) * dt);
    pos += posMV * (dt * (80 - 10 * slowness) * speed * 1.05f);
    animator->speed = 1 + speed;
    // Tells the animator only when the state changes.
    if (std::exchange(walking, moving) != moving) animator->SetBool(IsWalking, moving);

    // When nearly still, the velocity gives no usable direction, so the last one is kept.
    if (moving) goalRot = Quaternion::LookRotation(posMV);
    rot = Slerp(rot, goalRot, dt * 5 * speed);
    trans->SetRotation(rot);
    return pos;
}

void WalkingCouple::Character::AimSpine(Vector3 point, bool close) {
    const Vector3 forward = trans->Forward(), to = Normalized(point - spine.back()->Position());
    // Height counts sixfold, so that they do not crane after what is right overhead.
    const bool looking = close && Dot(forward, Normalized(vector3Ext::MultiplyY(to, 6))) > 0.1f;
    // Turns toward the player at 3.5 times the rate at which it lets go again.
    smoothLook = looking ? Slerp(smoothLook, Quaternion::FromTo(forward, to), 3.5f * Time::Delta())
                         : Slerp(smoothLook, Quaternion::Identity, Time::Delta());

    const int head = CountOf(spine) - 1;
    // Needs a joint below the head, which the constructor has checked. With five joints, the first
    // walker's lower four each take about 0.094 of the look and the head 0.75.
    const float share = (id == 0 ? 0.375f : 0.275f) / static_cast<float>(head);
    for (int i = 0; i <= head; ++i)
        spine[i]->SetRotation(Slerp(Quaternion::Identity, smoothLook, i == head ? share * 8 : share) *
                              spine[i]->Rotation());
}

void WalkingCouple::Describe(TypeBuilder<WalkingCouple>& type) {
    type.Field("closeDist", &WalkingCouple::closeDist);
    type.Field("closeWaitTime", &WalkingCouple::closeWaitTime);
    type.Field("tooFarDist", &WalkingCouple::tooFarDist);
    type.Field("characters", &WalkingCouple::characters);
    type.Field("spineA", &WalkingCouple::spineA);
    type.Field("spineB", &WalkingCouple::spineB);
    type.Field("draw", &WalkingCouple::draw);
}

void WalkingCouple::OnStart() {
    SetUpOrSwitchOff(*this, [this] { SetUp(); });
}

void WalkingCouple::SetUp() {
    target = SceneObject::FindComponent<PlayerController>();
    Need(bool(target), "a player in the scene");
    Need(GetTransform().ChildCount() >= 2, "two children or more, as its waypoints");
    Need(HasTwoOrMore(characters), "two characters");
    chars = {{*characters[0], spineA, 0}, {*characters[1], spineB, 1}};
    // Comes last because it switches the children off: a failed check above leaves them as they
    // were, and the path empty.
    LayPath();
}

void WalkingCouple::LayPath() {
    std::vector<Waypoint> points;
    for (const Transform* child : GetTransform().Children()) {
        points.push_back({child->Position(), child->Rotation()});
        child->Owner().SetActive(false);
    }
    // Two rounds make 4n - 3 points, so two children give five points and four segments.
    points = Subdivided(Subdivided(points));
    for (Waypoint& point : points)
        if (const auto ground = Physics::Raycast(point.position + CastLift, Vector3::Down, CastDepth, Walkway))
            point.position = ground->point;

    float walked = 0;
    for (int i = 0; i + 1 < CountOf(points); ++i) {
        const Waypoint &from = points[i], &to = points[i + 1];
        const Line line(XZ(from.position), XZ(to.position));
        segments.push_back(
            {from.position, to.position, from.rotation, to.rotation, line, walked, walked + line.Length()});
        // Each segment starts exactly where the last one ended, so no distance falls between two.
        // Lengths of 4 and 6 give 0 to 4 and 4 to 10.
        walked = segments.back().endDist;
    }
}

void WalkingCouple::OnFrame() {
    // Nearest looks up the smallest of the segments and needs at least one.
    if (segments.empty()) return;
    if (Application::IsDevBuild() && Input::GetKeyDown(KeyCode::Alpha0)) draw = !draw;

    playerPos = target->GetTransform().Position();
    if (PlayerController::isSwarm) {
        WatchSwarm();
    } else {
        // Only the following stops here. The last wanted distance stays, so they still walk on to
        // it.
        follow = false;
        followTime = 0;
    }
    if (draw) {
        for (const Segment& segment : segments) segment.Draw();
        DrawWayToPath(playerPos);
    }
    for (Character& walker : chars) Walk(walker);
}

void WalkingCouple::WatchSwarm() {
    distance = Math::Min(Length(XZ(chars[0].pos - playerPos)), Length(XZ(chars[1].pos - playerPos)));
    // The time near them must be unbroken, as one frame outside closeDist sets it back to zero.
    // Once they follow, only tooFarDist ends it, so with a larger tooFarDist they do not waver at
    // the edge.
    followTime = !follow && distance < closeDist ? followTime + Time::Delta() : 0;
    follow = follow ? distance <= tooFarDist : followTime > closeWaitTime;
    if (!follow) return;
    const SegmentLerp nearest = Nearest(playerPos);
    playerDist = segments[nearest.segment].GetDist(nearest.lerp);
}

void WalkingCouple::Walk(Character& walker) {
    walker.UpdateDist(playerDist);
    const auto segment = std::ranges::find_if(segments, [&](const Segment& piece) { return piece.Fits(walker.dist); });
    // A walker whose distance lies off either end of the path keeps its place for this frame.
    if (segment == segments.end()) return;

    Vector3 point = segment->GetOffsetPos(segment->GetLerp(walker.dist), walker.id);
    // For the walk only the hit's place on the ground plane counts, since UpdatePos flattens its
    // goal.
    if (const auto ground = Physics::SphereCast(point + CastLift, HalfGap, Vector3::Down, CastDepth, Walkway))
        point = ground->point;
    if (draw) DrawWayToPath(point);
    walker.trans->SetPosition(walker.UpdatePos(point));
}

void WalkingCouple::OnLateFrame() {
    for (Character& walker : chars) walker.AimSpine(playerPos + Vector3::Up * 7, distance < tooFarDist);
}

WalkingCouple::SegmentLerp WalkingCouple::Nearest(Vector3 point) const {
    const auto nearest = std::ranges::min_element(segments, {}, [&](const Segment& segment) {
        // Compares the clamped points, or a segment could win by its endless extension. The
        // returned position is unclamped, and a tie goes to the earlier segment.
        return DistanceSquared(segment.line.ClosestPoint(XZ(point)), XZ(point));
    });
    return {static_cast<int>(nearest - segments.begin()), nearest->line.LerpOf(XZ(point))};
}

void WalkingCouple::DrawWayToPath(Vector3 point) const {
    const SegmentLerp nearest = Nearest(point);
    DRAW::Vector(point, segments[nearest.segment].GetPos(nearest.lerp) - point);
}
