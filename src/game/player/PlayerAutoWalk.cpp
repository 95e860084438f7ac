/*
 * Walks the player along a zone's waypoints by overwriting the frame's input rather than by moving
 * her. A zone copies its child positions at start and, on first contact with the player, hands
 * itself to the one active PlayerAutoWalk. From then on each GetInput call picks the direction to
 * the current waypoint, clears the buttons and blends a walking deflection into the stick. Mix
 * sets the strength of that blend and outlives the mission, so control returns gradually.
 */
#include "game/player/PlayerAutoWalk.h"

#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "game/flow/PauseMenu.h"

using namespace engine;

namespace {

// Measured horizontally, so a waypoint above or below her still counts as reached.
constexpr float WaypointRadius = 4;
/// A walk that begins this early in the scene takes the stick at once.
constexpr float FirstMoments = 0.1f;
// Share of the blend per second: a full change takes about 1.1 seconds.
constexpr float MixRate = 0.9f;
constexpr float DirectionSharpness = 3;
constexpr float SlowingDistance = 3;
constexpr float WalkingDeflection = 0.5f;

// Only the renderer goes off. The object stays active, which the zone needs in order to keep
// receiving its trigger.
void HideMarker(const Component& marker) {
    if (const auto renderer = marker.GetComponent<MeshRenderer>()) renderer->SetEnabled(false);
}

void ClearButtons(PlayerInput& input) {
    input.singingInput->Value = 0;
    for (const auto& button : {input.jumpInput, input.buttonA, input.buttonB, input.buttonX}) button->Value = false;
}

}  // namespace

void AutoWalkZone::Describe(TypeBuilder<AutoWalkZone>& type) { type.Field("enableThis", &AutoWalkZone::enableThis); }

void AutoWalkZone::OnStart() {
    for (const Transform* waypoint : GetTransform().Children()) {
        path.push_back(waypoint->Position());
        HideMarker(*waypoint);
    }
    HideMarker(*this);
}

void AutoWalkZone::OnTriggerEnter(Collider& other) {
    if (triggered || !other.Owner().HasTag("Player")) return;
    // Set before the path is checked, so a zone without waypoints reports its error once and not
    // at each entry.
    triggered = true;
    if (path.empty()) return Log::Error("The auto-walk zone {} has no waypoints", Owner().Path());
    PlayerAutoWalk::SetMission(*this);
}

void AutoWalkZone::Done() {
    if (enableThis) enableThis->SetActive(true);
}

void PlayerAutoWalk::Describe(TypeBuilder<PlayerAutoWalk>& type) { type.Property("IsWalking", &IsWalking); }

void PlayerAutoWalk::SetMission(AutoWalkZone& zone) {
    if (!Inst) return;
    Inst->BlockPausing(true);
    Inst->mission = zone;
    Inst->goal = 0;
    if (Inst->alive < FirstMoments) Inst->Mix = 1;
    else Inst->StartRoutine(Inst->SmoothMix(1));
}

// A pause returns before FollowPath, so the walk makes no progress meanwhile. Steer also runs
// without a mission, because the blend back to the player's stick happens after the walk has
// ended; at Mix 0 it leaves the stick as it was.
void PlayerAutoWalk::GetInput(PlayerInput& input, Vector3 pos) {
    if (PauseMenu::Paused) {
        ClearButtons(input);
        input.movementInput->Value = {};
        return;
    }
    if (!Inst) return;
    if (Inst->mission) {
        Inst->FollowPath(pos);
        ClearButtons(input);
    }
    Inst->Steer(input.movementInput->Value);
}

void PlayerAutoWalk::OnDisable() {
    // The pause flag is shared, so it is released only if this object set it.
    if (blocksPausing) BlockPausing(false);
    StopAllRoutines();
    mission = nullptr;
    goal = 0;
    Mix = 0;
    lastDir = smoothDir = {};
    if (Inst == this) Inst = nullptr;
}

void PlayerAutoWalk::FollowPath(Vector3 pos) {
    const std::vector<Vector3>& path = mission->Path();
    lastDir = Horizontal(At(path, goal) - pos);
    if (Length(lastDir) >= WaypointRadius) return;
    // The last offset stays in lastDir, which gives Steer a direction to fade out from.
    if (goal + 1 == CountOf(path)) return Finish();

    // The waypoint index advances inside this call, so the log line can't be dropped without
    // moving the increment elsewhere.
    Log::Info("{}", ++goal);
    lastDir = Horizontal(path[goal] - pos);
}

void PlayerAutoWalk::Finish() {
    BlockPausing(false);
    // The mission is cleared before Done runs, so IsWalking is already false when the zone
    // activates its object.
    std::exchange(mission, nullptr)->Done();
    StartRoutine(SmoothMix(0));
}

void PlayerAutoWalk::BlockPausing(bool block) { PauseMenu::PausingIsBlocked = blocksPausing = block; }

void PlayerAutoWalk::Steer(Vector2& stick) {
    smoothDir = Lerp(smoothDir, lastDir, DirectionSharpness * Time::Delta());
    // A smoothed offset of 6 units gives the full deflection of 0.5; one of 1.5 gives half of
    // that, 0.25.
    const Vector2 walk = ClampLength(XZ(smoothDir) / SlowingDistance, 1) * WalkingDeflection;
    stick = Lerp(stick, walk, Mix);
}

// Starts from the present Mix, so a blend that begins midway doesn't jump. At 60 frames a second t
// grows by 0.015 a frame and passes 1 after 67 steps.
Routine PlayerAutoWalk::SmoothMix(float target) {
    const float start = Mix;
    for (float t = 0; t < 1; co_await NextFrame()) {
        t += MixRate * Time::Delta();
        Mix = Math::SmoothStep(start, target, t);
    }
}
