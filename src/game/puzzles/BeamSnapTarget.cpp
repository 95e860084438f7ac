#include "game/puzzles/BeamSnapTarget.h"

#include "engine/audio/SoundEmitter.h"
#include "engine/scene/Time.h"
#include "engine/types/TypeBuilder.h"
#include "game/player/PlayerController.h"
#include "game/player/ReachRing.h"
#include "game/puzzles/RayPuzzle.h"
#include "game/puzzles/RayStuff.h"

using namespace engine;

namespace {

/// A point that has moved by more than this has its ring drawn again, once it has been still for `RestSeconds`.
constexpr float Moved = 0.25f, RestSeconds = 0.5f;

}  // namespace

void BeamSnapTarget::Describe(TypeBuilder<BeamSnapTarget>& type) {
    type.Base<SnapTarget>();
    type.Field("refusal", &BeamSnapTarget::refusal);
}

void BeamSnapTarget::FindPoints() {
    puzzle = GetComponent<RayPuzzle>();
    if (const Ref<PlayerController> her = SceneObject::FindComponent<PlayerController>()) player = her->GetTransform();
    if (!puzzle || !RayPuzzle::stuff) return;
    range = RayPuzzle::stuff->detectionRange;
    for (int i = 0; i < CountOf(puzzle->rayPoints); ++i) {
        const Transform& at = *At(puzzle->rayPoints, i).t;
        const Ref<ReachRing> ring = at.Owner().GetComponentInChildren<ReachRing>(true);
        if (ring) {
            // The ring may outlive this target, whose puzzle can be destroyed in play before its points.
            ring->reaches = [self = Ref<BeamSnapTarget>(this), i](Vector3 feet) {
                return self && self->puzzle && self->puzzle->Reaches(i, self->Body(feet));
            };
            ring->searchRadius = RayPuzzle::FarthestReach() + 1;
            ring->fromAfar = true;
        }
        points.push_back({ring, at.Position()});
    }
}

Vector3 BeamSnapTarget::Body(Vector3 feet) const {
    if (RayPuzzle::target && player) return feet + RayPuzzle::target->Position() - player->Position();
    return feet + Vector3::Up * RayPuzzle::BodyHeight;
}

bool BeamSnapTarget::Within(int point) const {
    return player && !At(puzzle->rayPoints, point).IsConnected() && puzzle->Reaches(point, Body(player->Position()));
}

void BeamSnapTarget::OnFrame() {
    // The puzzle makes its points as it starts.
    if (const Ref<RayPuzzle> own = GetComponent<RayPuzzle>(); points.empty() && own && !own->rayPoints.empty()) {
        FindPoints();
    }
    if (!puzzle) return;
    // Some puzzles narrow the pick radius of all of them while she is at theirs.
    const float detection = RayPuzzle::stuff->detectionRange;
    const bool rangeChanged = std::exchange(range, detection) != detection;
    for (int i = 0; i < CountOf(points); ++i) {
        if (rangeChanged && points[i].ring) {
            points[i].ring->searchRadius = RayPuzzle::FarthestReach() + 1;
            points[i].ring->Redraw();
        }
        Follow(i, points[i]);
    }
}

void BeamSnapTarget::Follow(int index, Point& point) {
    if (!point.ring) return;
    const Vector3 now = At(puzzle->rayPoints, index).Pos();
    const bool moved = Distance(now, point.drawnAt) > Moved;
    point.still = moved ? 0 : point.still + Time::Delta();
    if (moved) point.drawnAt = now, point.ring->Redraw();
    point.ring->ready = puzzle->CanPick(index);
    // A snap acts on the nearest, or the one that lies in the way of the beam to it, and on no other: where it cannot
    // link that one, no other names the key, though another within her reach could begin a chain.
    point.ring->chosen = puzzle->closest == index;
    point.ring->Owner().SetActive(!puzzle->solved && point.still >= RestSeconds);
}

Vector3 BeamSnapTarget::Aim() const {
    if (!puzzle || puzzle->closest == RayPuzzle::None) return SnapTarget::Aim();
    return At(puzzle->rayPoints, puzzle->closest).Pos();
}

SnapTarget::Answer BeamSnapTarget::Meets() const {
    if (!puzzle || puzzle->rayPoints.empty()) return Answer::None;
    if (puzzle->CanLinkClosest()) return Answer::Takes;
    if (puzzle->solved) return Answer::None;
    for (int i = 0; i < CountOf(puzzle->rayPoints); ++i) {
        if (Within(i)) return Answer::Waits;
    }
    return Answer::None;
}

void BeamSnapTarget::Refuse() {
    for (int i = 0; i < CountOf(points); ++i) {
        if (points[i].ring && Within(i)) points[i].ring->Refuse();
    }
    if (refusal) refusal->Play();
}
