/*
 * Sets the detection range of one `RayStuff` from two places, the trigger entry and a per-frame
 * look at the puzzle's `solved`. The static handle is loaded by whichever pole starts first.
 */
#include "game/touch/ZigZagLightPole.h"

#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "game/puzzles/RayPuzzle.h"
#include "game/puzzles/RayStuff.h"

using namespace engine;

namespace {

constexpr float NarrowRange = 11, UsualRange = 14;

}  // namespace

void ZigZagLightPole::OnStart() {
    if (!stuff) stuff = RayStuff::Load();
    rp = GetComponent<RayPuzzle>();
}

void ZigZagLightPole::OnFrame() {
    if (!rp->solved) return;
    // Without the collider, walking in again cannot narrow the range.
    Destroy(GetComponent<SphereCollider>());
    stuff->detectionRange = UsualRange;
}

void ZigZagLightPole::OnTriggerEnter(Collider& other) {
    if (!other.Owner().HasTag("Player")) return;
    Log::Info("Player got to zig zag puzzle!");
    stuff->detectionRange = NarrowRange;
}
