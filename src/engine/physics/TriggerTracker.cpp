/*
 * Keeps the overlapping pairs from step to step and turns their changes into enter, stay and exit
 * callbacks. `Retest` queues a changed collider; `Report` drops the pairs of queued or vanished
 * colliders, searches afresh around the queued ones, filters by layer and compares the result with
 * the last report. The queue holds plain pointers, so a proxy must go through `Forget` before it
 * is destroyed.
 */
#include "engine/physics/TriggerTracker.h"

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::physics {
namespace {

// Needs a trigger on at least one side, two different objects and two different bodies. Where
// neither has a body, one must be a character.
bool CanTrigger(const ColliderProxy& a, const ColliderProxy& b) {
    if (!a.GetCollider().IsTrigger() && !b.GetCollider().IsTrigger()) return false;
    if (&a.GetCollider().Owner() == &b.GetCollider().Owner()) return false;
    return a.GetBody() != b.GetBody() || (!a.GetBody() && (a.IsCharacter() || b.IsCharacter()));
}

bool IsUnchanged(Ref<Collider> collider) {
    const ColliderProxy* proxy = collider ? ColliderProxy::Of(*collider) : nullptr;
    return proxy && !proxy->triggersUntested;
}

void Tell(Ref<Collider> listener, Callback callback, Ref<Collider> other) {
    // Each callback may destroy either of them.
    if (!listener || !other) return;
    SceneObject& owner = listener->Owner();
    // Fetched before the first callback, which may destroy the listener.
    const Ref<Rigidbody> body = listener->AttachedRigidbody();
    owner.Notify(callback, other.Get());
    // A body on the listener's own object has been told already, and must not hear it twice.
    if (body && other && &body->Owner() != &owner) body->Owner().Notify(callback, other.Get());
}

}  // namespace

TriggerTracker::TriggerTracker() {
    // More than a scene's triggers hold at once, and its colliders move in a step, so that play takes no memory.
    constexpr std::size_t Room = 256;
    untested.reserve(Room);
    for (std::vector<Pair>* pairs : {&overlaps, &reported, &reportedBefore}) pairs->reserve(Room);
}

void TriggerTracker::Retest(ColliderProxy& collider) {
    // The flag is set exactly while the collider is queued, so asking twice queues it once.
    if (!std::exchange(collider.triggersUntested, true)) untested.push_back(&collider);
}

void TriggerTracker::Forget(ColliderProxy& collider) {
    if (collider.triggersUntested) std::erase(untested, &collider);
}

void TriggerTracker::Report() {
    UpdateOverlaps();
    std::swap(reported, reportedBefore);
    reported.clear();
    for (const Pair& pair : overlaps) {
        // Layers are read anew at each report, so a pair whose layers stop colliding gets its exit
        // without a retest. `overlaps` is sorted, and filtering keeps that order for the binary
        // searches below.
        if (Physics::LayersCollide(pair.first->Owner().Layer(), pair.second->Owner().Layer())) reported.push_back(pair);
    }

    const auto tellBoth = [](const Pair& pair, Callback callback) {
        Tell(pair.first, callback, pair.second);
        Tell(pair.second, callback, pair.first);
    };
    for (const Pair& pair : reportedBefore) {
        if (!std::binary_search(reported.begin(), reported.end(), pair)) tellBoth(pair, Callback::TriggerExit);
    }
    for (const Pair& pair : reported) {
        const bool stays = std::binary_search(reportedBefore.begin(), reportedBefore.end(), pair);
        tellBoth(pair, stays ? Callback::TriggerStay : Callback::TriggerEnter);
    }
}

void TriggerTracker::UpdateOverlaps() {
    // Must run while the flags are still set; otherwise an old pair would remain and the search
    // would add it again.
    std::erase_if(overlaps, [](const Pair& pair) { return !IsUnchanged(pair.first) || !IsUnchanged(pair.second); });
    if (untested.empty()) return;

    for (ColliderProxy* collider : untested) {
        FindOverlapsOf(*collider);
        // Cleared only after the search, so that a collider does not find itself. If A and B are
        // both queued, A skips B, and then B finds A: one pair.
        collider->triggersUntested = false;
    }
    untested.clear();
    std::sort(overlaps.begin(), overlaps.end());
}

void TriggerTracker::FindOverlapsOf(ColliderProxy& collider) {
    if (collider.GetShape().Is(Shape::Kind::None)) return;
    PhysicsWorld& world = PhysicsWorld::Get();
    world.ForEachIn(collider.GetBounds(), [&](ColliderProxy& other) {
        // One that is still untested will find this pair itself.
        if (other.triggersUntested || !CanTrigger(collider, other)) return;
        if (!world.Penetration(collider.Object(), other.Object())) return;

        Collider *first = &collider.GetCollider(), *second = &other.GetCollider();
        // Whichever side searches, colliders 9 and 4 are stored as (4, 9), so the same pair
        // compares equal in the next report.
        if (first->InstanceId() > second->InstanceId()) std::swap(first, second);
        overlaps.push_back({{first->InstanceId(), second->InstanceId()}, first, second});
    });
}

}  // namespace engine::physics
