/*
 * Watches for the swarm at either mouth and carries it through. The trigger events tell whether
 * she is near at all; OnFrame then runs Approach for each open mouth, which starts MovePlayer once
 * her wait in closeTime is long enough or she steers in. That routine jumps the player to the exit
 * at once and moves the detached Passengers by Carry until ReturnPassengers hangs them back.
 * Warping and AToB are shared between warps, so carrying notes that this pipe set Warping and has
 * to clear it.
 */
#include "game/swarm/PipeWarp.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/render/Light.h"
#include "engine/scripting/StateMachine.h"
#include "game/player/PlayerController.h"
#include "game/scenery/PipeRattle.h"
#include "game/swarm/TovoBoid.h"

using namespace engine;

namespace {

constexpr float LingerTime = 0.65f, SteerTime = 0.2f;
/// Steering counts within this share of the range.
constexpr float InnerShare = 0.35f;

std::string Formatted(Vector3 v) { return fmt::format("({:.3f}, {:.3f}, {:.3f})", v.x, v.y, v.z); }

}  // namespace

// Notes the part's place before the trip, both local and in the world. MovePlayer must call it
// before it detaches the part or moves the player.
PipeWarp::Passenger PipeWarp::Passenger::Of(Transform& part) {
    const Ref<Light> light = part.GetComponent<Light>();
    return {part,
            part.Parent(),
            part.LocalPosition(),
            part.Position(),
            part.SiblingIndex(),
            light,
            light ? light->intensity : 0};
}

Vector3 PipeWarp::Passenger::HomePos() const { return home->TransformPoint(localPos); }

void PipeWarp::Passenger::Return() const {
    if (!transform || !home) return;
    transform->SetParent(home);
    transform->SetSiblingIndex(siblingIndex);
    transform->SetLocalPosition(localPos);
    if (light) light->intensity = intensity;
}

void PipeWarp::Describe(TypeBuilder<PipeWarp>& type) {
    type.Base<SwarmWarp>();
    type.Field("detectRange", &PipeWarp::detectRange).Range(0, 99);
    type.Field("duration", &PipeWarp::duration).AtLeast(0);
    type.Field("forwards", &PipeWarp::forwards);
    type.Field("backwards", &PipeWarp::backwards);
    type.Field("a", &PipeWarp::a);
    type.Field("b", &PipeWarp::b);
    type.Field("machineA", &PipeWarp::machineA);
    type.Field("machineB", &PipeWarp::machineB);
}

void PipeWarp::OnEnable() {
    // Room for each warp of the scene to hold her at once, so that entering one's trigger takes no memory.
    triggerWarps.reserve(triggerWarps.size() + 1);
    rattle = GetComponent<PipeWarpRattle>();
    if (!a) a = GetTransform().Child(0);
    if (!b) b = GetTransform().Child(1);
    RefreshMouths();
    if (!collA) collA = AddTrigger(*a);
    if (!collB) collB = AddTrigger(*b);
}

SphereCollider& PipeWarp::AddTrigger(const Transform& mouth) {
    return Owner().AddComponent<SphereCollider>([&](SphereCollider& trigger) {
        trigger.SetTrigger(true);
        // At the default detectRange of 7.5 the trigger is 20 wide in radius; it tells that she is
        // near, and IsWithin decides whether she is at the mouth.
        trigger.SetRadius(Math::Max(detectRange, 20));
        trigger.SetCenter(mouth.LocalPosition());
    });
}

void PipeWarp::OnDisable() {
    SwarmWarp::OnDisable();
    std::erase(triggerWarps, this);
    // Nothing more to undo unless this pipe is in the middle of a trip. If it is, the passengers
    // go back, Warping is cleared and the swarm is told that the pipe is done, since the stopped
    // routine will not get to it.
    if (!std::exchange(carrying, false)) return;
    StopRoutine(trip);
    if (playerInPipe) ReturnPassengers();
    Warping = false;
    if (TovoBoid::Inst && TovoBoid::Inst->IsActiveAndEnabled()) TovoBoid::PipeIsDone();
}

void PipeWarp::OnTriggerEnter(Collider& other) {
    if (!other.Owner().HasTag("Player")) return;
    playerTrans = other.GetTransform();
    ++triggersHoldingPlayer;
    if (std::ranges::find(triggerWarps, Ref<SwarmWarp>(this)) == triggerWarps.end()) triggerWarps.push_back(this);
}

// A trip takes her out of one trigger and into the other in the same step, in either order; hence the count.
void PipeWarp::OnTriggerExit(Collider& other) {
    if (other.Owner().HasTag("Player") && --triggersHoldingPlayer == 0) std::erase(triggerWarps, this);
}

void PipeWarp::OnDrawGizmos() {
    DrawEntrance(entranceA, Color::Green, PlayerDetected());
    DrawEntrance(entranceB, Color::Red, PlayerDetected());
}

void PipeWarp::RefreshMouths() {
    entranceA = {a->Position(), a->Forward(), detectRange};
    entranceB = {b->Position(), b->Forward(), detectRange};
}

void PipeWarp::OnFrame() {
    RefreshMouths();
    Distance = 1'000'000;
    std::optional<float> nearness;
    if (CanTakeHer()) {
        if (forwards) nearness = Approach(true);
        // Warping is asked again because the approach to a may just have started a trip. If she is
        // in range of both mouths, b wins.
        if (const auto atB = backwards && !Warping ? Approach(false) : std::nullopt) nearness = atB;
    } else if (rattle && !Warping) {
        // Or whatever shook when she turned human, or at the end of a trip, would be heard rattling for good.
        rattle->Calm();
    }
    // The wait grows faster the nearer she is: halfway out it gains 0.5 a second, so LingerTime
    // takes 1.3 seconds. Out of range it starts again from 0.
    closeTime = nearness ? closeTime + *nearness * Time::Delta() : 0;
    // Not while Warping, since nearness is empty during the trip and the lock has to last until
    // she has left the far mouth.
    if (!nearness && !Warping) pipeLocked = false;
    waitingAtA = nearness && AToB;
}

bool PipeWarp::CanTakeHer() const {
    return !Warping && PlayerDetected() && PlayerController::isSwarm && TovoBoid::CanGoIntoPipe();
}

bool PipeWarp::IsWithin(const WarpEntrance& mouth) const {
    return LengthSquared(mouth.pos - HoverPoint()) < mouth.DistSqrd();
}

Vector3 PipeWarp::HoverPoint() const { return playerTrans->Position() + Vector3::Up * TovoBoid::height; }

// Asked by the player before the pipe's frame, and so from where she is now.
bool PipeWarp::IsHolding() const {
    if (pipeLocked || !CanTakeHer()) return false;
    return (forwards && IsWithin(entranceA)) || (backwards && IsWithin(entranceB));
}

float PipeWarp::ReachWithin(float seconds) const {
    // Waiting at distance d fills closeTime by 1 - d / detectRange a second; this is solved for d.
    // For 2 seconds and a range of 7.5 it gives 5.06, and for 0.65 seconds 0.
    return detectRange * Math::Max(1 - Math::Ratio(LingerTime, seconds), 0);
}

float PipeWarp::WaitShare(const Transform& mouth) const {
    const bool there = !pipeLocked && closeTime > 0 && (waitingAtA ? a : b) == &mouth;
    return there ? Math::Clamp01(closeTime / LingerTime) : 0;
}

std::optional<float> PipeWarp::Approach(bool first) {
    const WarpEntrance& mouth = first ? entranceA : entranceB;
    const Vector3 toMouth = mouth.pos - HoverPoint();
    const float squared = LengthSquared(toMouth);
    if (squared < Distance) Distance = squared, closest = mouth;

    const bool inRange = IsWithin(mouth);
    if (rattle) rattle->EntranceRattle(first, inRange ? squared / mouth.DistSqrd() : 1);
    if (!inRange) return std::nullopt;

    AToB = first;
    // The lock holds back lingering alone: steering in works even just after a trip.
    if ((!pipeLocked && closeTime >= LingerTime) || IsSteeredInto(mouth, toMouth)) trip = StartRoutine(MovePlayer());
    return 1 - std::sqrt(squared) / detectRange;
}

bool PipeWarp::IsSteeredInto(const WarpEntrance& mouth, Vector3 toMouth) {
    const Vector3 stick = FromXZ(Input::LegacyAxes());
    // A slack stick, or a swarm 2.625 or more from the mouth of a range of 7.5, starts the count
    // anew.
    if (LengthSquared(stick) <= 0.1f || Length(toMouth) >= InnerShare * detectRange) {
        steerCounter = 0;
        return false;
    }
    // Anything but steering clearly away counts, out to about 104 degrees from the way to the
    // mouth. Pushing within about 37 degrees of the mouth's own direction needs no wait.
    if (Dot(Normalized(stick), Normalized(toMouth)) >= -0.25f) steerCounter += Time::Delta();
    const bool steered = steerCounter > SteerTime || Dot(Normalized(stick), mouth.dir) > 0.8f;
    if (steered) Log::Info("Steered into it");
    return steered;
}

Routine PipeWarp::MovePlayer() {
    // A copy, as AToB is shared and may change before the trip ends.
    const bool toB = AToB;
    Transform& lightContainer = playerTrans->Child(1);
    playerLookAt = Passenger::Of(playerTrans->Child(0));
    lightA = Passenger::Of(lightContainer.Child(0));
    lightB = Passenger::Of(lightContainer.Child(1));

    if (const Ref<StateMachine> script = toB ? machineA : machineB) script->SendEvent("WARP");
    pipeLocked = playerInPipe = carrying = Warping = true;
    ClosestWarp = this;
    TovoBoid::GoIntoPipe();
    // Detached before the player is moved, or they would jump to the exit with her.
    for (const Passenger* passenger : {&playerLookAt, &lightA, &lightB}) passenger->transform->SetParent({});
    const WarpEntrance entry = toB ? entranceA : entranceB, exit = toB ? entranceB : entranceA;
    playerTrans->SetPosition(exit.PlayerSpawnPos());
    PipeRattle::PlayWarpSound(true);

    for (float t = 0; t < duration;) {
        t += Time::Delta();
        Carry(Math::Clamp01(t / duration), entry.pos, exit.pos);
        // The bump gets through 0.65 seconds before the trip ends: after 2.35 of 3 seconds. From b
        // to a it runs from 1 to 0.
        const float bump = Math::Clamp01(Math::Ratio(t, duration - 0.65f));
        if (rattle) rattle->PipeUpdate(toB ? bump : 1 - bump);
        co_await NextFrame();
    }

    PipeRattle::PlayWarpSound(false);
    ReturnPassengers();
    Log::Info("Restoring local Pos: {} to {}", Formatted(playerLookAt.localPos),
              Formatted(playerLookAt.transform->LocalPosition()));
    co_await NextFrame();

    Warping = carrying = false;
    playerLookAt.transform->SetLocalPosition(playerLookAt.localPos);
    TovoBoid::PipeIsDone();
}

void PipeWarp::Carry(float progress, Vector3 from, Vector3 to) const {
    // The view eases into the line of the pipe, along it, and out of it to where she now is.
    const Vector3 inPipe = Lerp(from, to, Math::SmoothStep(progress));
    // Runs from 0 to 2 and passes 1 halfway: the first half blends from the start into the line,
    // the second from the line to home. A quarter of the way through it is 0.29.
    const float eased = 1 - std::cos(Math::Pi * progress);
    playerLookAt.transform->SetPosition(eased < 1 ? Lerp(playerLookAt.startPos, inPipe, eased)
                                                  : Lerp(inPipe, playerLookAt.HomePos(), eased - 1));

    // The lights fade into one mouth and out of the other.
    const float swallowed = Math::SmoothStep(Math::PingPong(2 * progress, 1));
    for (const Passenger* lamp : {&lightA, &lightB}) {
        lamp->transform->SetPosition(progress <= 0.5f ? Lerp(lamp->startPos, from, swallowed)
                                                      : Lerp(lamp->HomePos(), to, swallowed));
        if (lamp->light) lamp->light->intensity = lamp->intensity * (1 - swallowed);
    }
}

void PipeWarp::ReturnPassengers() {
    playerInPipe = false;
    for (const Passenger* passenger : {&playerLookAt, &lightA, &lightB}) passenger->Return();
}
