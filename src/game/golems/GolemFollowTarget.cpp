/*
 * Lays out slots in rings round this object and assigns them to golems. Slots are stored as
 * offsets, so the rings move with the object and need no rebuilding; only their light marks are
 * refreshed, at intervals. A golem's slot is found by searching for its occupant, and taking a
 * slot first vacates the old one, so that a golem holds one at most.
 */
#include "game/golems/GolemFollowTarget.h"

#include <algorithm>

#include "engine/math/Random.h"
#include "engine/types/TypeBuilder.h"
#include "game/golems/Golem.h"
#include "game/golems/GolemManager.h"
#include "game/values/FieldMarks.h"

using namespace engine;

void GolemFollowTarget::Describe(TypeBuilder<GolemFollowTarget>& type) {
    type.Field("numSpots", &GolemFollowTarget::numSpots).Range(3, 100);
    type.Field("numLayers", &GolemFollowTarget::numLayers).Range(2, 8);
    type.Field("radiuses", &GolemFollowTarget::radiuses).Mark(MinMaxAttribute{.MaxLimit = 80, .ShowEditRange = true});
    type.Field("checkLightTime", &GolemFollowTarget::checkLightTime);
}

void GolemFollowTarget::GenerateTargetSpots() {
    targetSpots.clear();
    const int perLayer = SpotsPerLayer();
    for (int ring = 0; ring < numLayers; ++ring) {
        // Spreads the rings evenly between the two radii: three layers from 30 to 50 lie at 30, 40
        // and 50.
        const float radius = Math::Lerp(radiuses.x, radiuses.y, Math::Ratio(ring, numLayers - 1));
        // Turns every second ring by half a step, so that its slots face the gaps of its
        // neighbours. With 13 slots a ring the step is about 27.7 degrees, and ring 1 starts at
        // about 13.8.
        const float stagger = ring % 2 * 0.5f;
        for (int place = 0; place < perLayer; ++place) {
            const float angle = 360.0f / perLayer * (place + stagger);
            targetSpots.emplace_back().targetPos = Vector3{Math::SinDeg(angle), 0, Math::CosDeg(angle)} * radius;
        }
    }
}

void GolemFollowTarget::OnFrame() {
    checkLightCountdown -= Time::Delta();
    if (checkLightCountdown > 0) return;
    checkLightCountdown = checkLightTime;
    UpdateLitStatusOfTargetSpots();
}

void GolemFollowTarget::UpdateLitStatusOfTargetSpots() {
    const Vector3 center = GetTransform().Position();
    for (TargetSpot& spot : targetSpots) spot.inLight = GolemManager::InLightRegion(center + spot.targetPos, 0).inLight;
}

int GolemFollowTarget::OccupyAvailableTargetSpot(Golem& golem) {
    // Done before the search, so that the golem's own slot is a candidate too, if it is not lit.
    // When nothing is free the golem ends up with no slot.
    VacateTargetSpot(golem);
    const int best = BestFreeSpot(golem.GetTransform().Position());
    if (best >= 0) OccupySpot(golem, best);
    return best;
}

int GolemFollowTarget::BestFreeSpot(Vector3 from) const {
    const Vector3 center = GetTransform().Position();
    const int perLayer = std::max(SpotsPerLayer(), 1);
    int best = -1;
    float nearest = Math::Infinity;
    for (int i = 0; i < CountOf(targetSpots); ++i) {
        if (!targetSpots[i].IsFree()) continue;
        // Relies on the slots being stored ring by ring. With 13 a ring and a best of 4, index 13
        // belongs to ring 1 and ends the search, even if that slot is nearer.
        if (best >= 0 && i / perLayer != best / perLayer) break;
        const float distanceSquared = DistanceSquared(center + targetSpots[i].targetPos, from);
        if (distanceSquared < nearest) nearest = distanceSquared, best = i;
    }
    return best;
}

void GolemFollowTarget::OccupyRandomTargetSpot(Golem& golem) {
    VacateTargetSpot(golem);
    const int freeCount = static_cast<int>(std::ranges::count_if(targetSpots, &TargetSpot::IsFree));
    int toSkip = Random::Global().RangeInt(0, freeCount);
    for (int i = 0; i < CountOf(targetSpots); ++i) {
        // Only free slots use up toSkip: if 2, 5 and 9 are free and toSkip is 1, slot 5 is taken.
        // With none free the golem is left without a slot.
        if (targetSpots[i].IsFree() && toSkip-- == 0) return OccupySpot(golem, i);
    }
}

void GolemFollowTarget::OccupySpot(Golem& golem, int targetIndex) {
    TargetSpot& spot = At(targetSpots, targetIndex);
    // Must come before the slot is marked. Afterwards, SpotOf could find the new slot and clear it
    // again.
    VacateTargetSpot(golem);
    spot.occupied = true;
    spot.occupyingGolem = golem;
}

void GolemFollowTarget::VacateTargetSpot(const Golem& golem) {
    if (const int held = SpotOf(golem); held >= 0) VacateSpot(held);
}

void GolemFollowTarget::VacateSpot(int targetIndex) {
    TargetSpot& spot = At(targetSpots, targetIndex);
    spot.occupied = false;
    spot.occupyingGolem = nullptr;
}

void GolemFollowTarget::VacateAllSpots() {
    for (int i = 0; i < CountOf(targetSpots); ++i) VacateSpot(i);
}

Vector3 GolemFollowTarget::GetAssignedTargetPosition(Golem& golem) {
    int held = SpotOf(golem);
    if (held >= 0 && targetSpots[held].inLight) held = OccupyAvailableTargetSpot(golem);
    return held >= 0 ? GetTransform().Position() + targetSpots[held].targetPos : NoSpot;
}

int GolemFollowTarget::SpotOf(const Golem& golem) const {
    for (int i = 0; i < CountOf(targetSpots); ++i) {
        if (targetSpots[i].occupyingGolem == &golem) return i;
    }
    return -1;
}
