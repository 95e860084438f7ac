/*
 * Finds a resting spot on the ground for each butterfly, then lets the cloud swirl about a centre
 * above this object. A routine waits and lowers that centre, which the update reads in each frame,
 * so the butterflies come near their spots and take up their resting poses.
 */
#include "game/scenery/PreConcertSwarm.h"

#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/types/TypeBuilder.h"

using namespace engine;

void PreConcertSwarm::Describe(TypeBuilder<PreConcertSwarm>& type) {
    type.Base<ButterflyShape>();
    type.Field("count", &PreConcertSwarm::count).AtLeast(0);
    type.Field("checkRadius", &PreConcertSwarm::checkRadius);
    type.Field("mask", &PreConcertSwarm::mask);
    type.Field("avoidMask", &PreConcertSwarm::avoidMask);
    type.Field("comeDownAfter", &PreConcertSwarm::comeDownAfter);
    type.Field("swarmHeight", &PreConcertSwarm::swarmHeight);
    type.Field("freedom", &PreConcertSwarm::freedom);
}

int PreConcertSwarm::Init() {
    const Vector3 center = GetTransform().Position() + Vector3::Up * (freedom * swarmHeight);
    while (CountOf(butter) < count) {
        const std::optional<RaycastHit> spot = FindSitSpot();
        if (!spot) {
            // Too few spots make a smaller swarm, not a failed one. The number returned must equal
            // the size of `butter`, which the update indexes by it.
            Log::Warning("{}: found spots to sit on for {} of {} butterflies", Owner().Path(), butter.size(), count);
            break;
        }
        // The cube favours high values between 0.12 and 0.97: a random 0.5 gives 0.875 * 0.85 +
        // 0.12 = 0.86.
        const float lazyness = (1 - std::pow(Random::Global().Value(), 3.0f)) * 0.85f + 0.12f;
        butter.emplace_back(*spot, lazyness, center);
    }
    StartRoutine(ComeDown());
    return CountOf(butter);
}

std::optional<RaycastHit> PreConcertSwarm::FindSitSpot() const {
    constexpr int MaxTries = 1000;
    constexpr float Radius = 0.8f, Depth = 1000, LeastUpward = 0.15f;
    const Vector3 above = GetTransform().Position() + Vector3::Up * 100;
    for (int i = 0; i < MaxTries; ++i) {
        const Vector3 origin = above + Horizontal(Random::Global().InsideUnitSphere()) * checkRadius;
        // Tested first and over the full depth, so that something to avoid rules the spot out even
        // when it lies below the ground that would be hit.
        if (Physics::SphereCast(origin, Radius, Vector3::Down, Depth, avoidMask)) continue;
        const auto hit = Physics::SphereCast(origin, Radius, Vector3::Down, Depth, mask, Physics::Triggers::Ignore);
        if (hit && hit->normal.y > LeastUpward) return hit;
    }
    return {};
}

Routine PreConcertSwarm::ComeDown() {
    co_await Seconds{comeDownAfter};
    const float startHeight = swarmHeight;
    for (float t = 0; t < 1;) {
        t += Time::Delta() * 0.25f;
        const float left = Math::Square(1 - t);
        freedom = 0.5f + 0.5f * Math::Square(left);
        // Sinks to a twentieth of the starting height in four seconds, fast at first: halfway
        // through, `left` is 0.25 and the height is down to 29 percent.
        swarmHeight = startHeight * (1 - 0.95f * (1 - left));
        co_await NextFrame();
    }
}

void PreConcertSwarm::UpdateSwarmies() {
    const Vector3 center = GetTransform().Position() + Vector3::Up * swarmHeight;
    for (int i = 0; i < Count(); ++i) {
        butter[i].UpdatePos(center, Time::Delta());
        posRotRands[i] = Swarmies[i].LandingUpdate(butter[i]).PosRotRandPreConcert(butter[i]);
    }
}
