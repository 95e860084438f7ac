/*
 * Picks the points that a fleeing golem runs to, and tells a golem when it has touched an exit's
 * trigger.
 */
#include "game/golems/GolemFleeTarget.h"

#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/types/TypeBuilder.h"
#include "game/golems/Golem.h"
#include "game/golems/Nearest.h"

using namespace engine;

void ExitSpot::OnTriggerEnter(Collider& other) {
    if (const Ref<Golem> golem = Golem::TaggedOf(other)) golem->ChoseExit(*this);
}

void GolemFleeTarget::Describe(TypeBuilder<GolemFleeTarget>& type) {
    type.Field("targetSpots", &GolemFleeTarget::targetSpots);
    type.Field("exits", &GolemFleeTarget::exits);
}

Vector3 GolemFleeTarget::GetFleeTarget(Vector3 currentPosition) const {
    const Ref<Transform> spot = Nearest(targetSpots, currentPosition);
    return spot ? spot->Position() : currentPosition;
}

std::optional<Vector3> GolemFleeTarget::GetExitTarget(Ref<ExitSpot> avoidExit) const {
    // Bounds the redraws, because a sole exit that is also avoidExit would otherwise be drawn
    // forever. The last draw then stands. With two exits, one of them avoided, that happens about
    // once in two million calls.
    constexpr int MostDraws = 21;
    if (exits.empty()) return {};
    Ref<ExitSpot> exit;
    for (int draw = 0; draw < MostDraws; ++draw) {
        exit = exits[Random::Global().RangeInt(0, CountOf(exits))];
        if (exit != avoidExit) break;
    }
    return exit->GetTransform().Position();
}
