/*
 * Drives a golem through three behaviours: inactive, following and fleeing. Following gives way to
 * fleeing when the golem is in light, and fleeing gives way to following when it touches an exit
 * after having been sent to one. Both work with the golem's slot in followTarget, which fleeing
 * gives up on entry and replaces on leaving. Initialize has to run first, because the other
 * methods reach the golem through golemCache.
 */
#include "game/golems/GolemStates.h"

#include "engine/animation/Animator.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/math/Random.h"
#include "engine/platform/Log.h"
#include "engine/types/TypeBuilder.h"
#include "game/golems/Golem.h"
#include "game/golems/GolemFleeTarget.h"
#include "game/golems/GolemFollowTarget.h"

using namespace engine;

namespace {

constexpr AnimatorId Walking("Walking"), Fleeing("Fleeing"), Turning("Turning");
constexpr AnimatorId LookBlend("LookBlend"), AnimationOffset("AnimationOffset");

constexpr float FollowAngularSpeed = 280, FleeAngularSpeed = 360;
constexpr float WidestLook = 120, LookRate = 3;
/// A turn on the spot ends once the cosine of what is left exceeds this.
constexpr float FacingCosine = 0.92f;

float DrawFrom(Vector2 range) { return Random::Global().Range(range.x, range.y); }

Vector3 OffsetToFollowed(const Golem& golem) {
    return golem.followTarget->GetTransform().Position() - golem.GetTransform().Position();
}

float AngleToFollowed(const Golem& golem) {
    return SignedAngle(golem.GetTransform().Forward(), OffsetToFollowed(golem), Vector3::Up);
}

/// Eases the head toward `degrees` right of straight ahead.
void Look(Golem& golem, float degrees) {
    // Maps the angle to the range of the blend: straight ahead is 0.5, and 60 degrees to the right
    // is 0.75.
    const float target = Math::InverseLerp(-WidestLook, WidestLook, degrees);
    Animator& animator = *golem.animator;
    // Covers a share of the remaining way each frame, 6 percent at 0.02 seconds, so the head slows
    // as it nears the target.
    animator.SetFloat(LookBlend, Math::Lerp(animator.GetFloat(LookBlend), target, LookRate * Time::Delta()));
}

void HeadForSlot(Golem& golem) {
    const Vector3 slot = golem.ChooseTargetSpot(!golem.agent->HasPath);
    // NoSpot is infinitely far off and must not become a move target. The golem keeps its earlier
    // target, and the next Execute tries again.
    if (slot != GolemFollowTarget::NoSpot) return golem.SetMoveTarget(slot);
    Log::Warning("Couldn't find safe target for {} - does the GolemFollowTarget have enough free slots?", golem.Name());
}

}  // namespace

void Inactive_GolemState::Describe(TypeBuilder<Inactive_GolemState>& type) { type.Base<GolemState>(); }

void Inactive_GolemState::Initialize(Golem& golem) { golemCache = golem; }

void Inactive_GolemState::Enter() {
    golemCache->animator->SetBool(Walking, false);
    golemCache->animator->SetBool(Fleeing, false);
    // Of these states only Follow_GolemState turns pathfinding on again, in its Enter. Fleeing
    // takes it to be on already.
    golemCache->DisablePathfinding();
}

void Follow_GolemState::Describe(TypeBuilder<Follow_GolemState>& type) {
    type.Base<GolemState>();
    type.Field("walkSpeeds", &Follow_GolemState::walkSpeeds);
    type.Field("stoppingDistances", &Follow_GolemState::stoppingDistances);
    type.Field("golemRadiuses", &Follow_GolemState::golemRadiuses);
    type.Field("idleThreshold", &Follow_GolemState::idleThreshold);
    type.Field("turnWaitTimeAfterIdle", &Follow_GolemState::turnWaitTimeAfterIdle);
    type.Field("turnAngle", &Follow_GolemState::turnAngle);
    type.Field("turnSpeed", &Follow_GolemState::turnSpeed);
}

void Follow_GolemState::Initialize(Golem& golem) {
    golemCache = golem;
    // Drawn once and kept, because fleeing changes the golem's speed and Enter has to restore this
    // one.
    walkSpeed = DrawFrom(walkSpeeds);
    stoppingDistance = DrawFrom(stoppingDistances);
    golem.SetRadius(DrawFrom(golemRadiuses));
    golem.SetMoveSpeed(walkSpeed);
    golem.agent->SetStoppingDistance(stoppingDistance);
    golem.animator->SetFloat(AnimationOffset, Random::Global().Value());
}

void Follow_GolemState::Enter() {
    Golem& golem = *golemCache;
    golem.EnablePathfinding();
    golem.SetMoveSpeed(walkSpeed);
    golem.agent->SetAngularSpeed(FollowAngularSpeed);
    golem.targetPoint = golem.followTarget->GetAssignedTargetPosition(golem);
    Golem::PlaySound(golem.followSoundEmitter);
}

void Follow_GolemState::Execute() {
    Golem& golem = *golemCache;
    AnimateGait(golem);
    // Either flee or seek a slot, never both, so that a golem that turns to flee is not given a
    // follow target in the same frame.
    if (golem.InLightRegion().inLight) golem.ChangeState(Flee_GolemState::Id);
    else HeadForSlot(golem);
    Look(golem, AngleToFollowed(golem));
}

void Follow_GolemState::Exit() {
    Golem::StopSound(golemCache->followSoundEmitter);
    // AnimateGait no longer runs once the state is left, so the animator's flag has to be cleared
    // here.
    golemCache->animator->SetBool(Turning, false);
}

void Follow_GolemState::AnimateGait(Golem& golem) {
    const bool isIdle = golem.GetCurrentMoveSpeed() < idleThreshold;
    golem.animator->SetBool(Walking, !isIdle);
    if (isIdle) return TurnInPlace(golem);

    // Refilled as long as the golem walks, so the wait counts from the moment it halts.
    turnWaitCountdown = turnWaitTimeAfterIdle;
    // `turning` stays set, so that a turn that was cut short goes on at the next halt.
    if (turning) golem.animator->SetBool(Turning, false);
}

// Goes through its phases over many frames: wait out the countdown, then watch the angle, then
// turn. The countdown is not refilled here, so a golem that stays put may start its next turn
// without another wait.
void Follow_GolemState::TurnInPlace(Golem& golem) {
    if (turning) {
        Transform& transform = golem.GetTransform();
        const Vector3 wanted = Normalized(Horizontal(OffsetToFollowed(golem)));
        // Converts from radians: a turnSpeed of 2 is about 115 degrees a second, or 2.3 in a frame
        // of 0.02 seconds.
        const float mostDegrees = turnSpeed * Math::RadToDeg * Time::Delta();
        // The direction is zero when the followed object is straight above or below. There is
        // nothing to face then, and the turn ends.
        if (wanted != Vector3::Zero) {
            transform.SetRotation(RotateTowards(transform.Rotation(), Quaternion::LookRotation(wanted), mostDegrees));
            // A cosine of 0.92 is about 23 degrees. As a turn starts only beyond turnAngle, 80 by
            // default, a small move of the followed object does not set off the next one.
            if (Dot(wanted, transform.Forward()) <= FacingCosine) return;
        }
        turning = false;
        golem.animator->SetBool(Turning, false);
    } else if (turnWaitCountdown > 0) {
        turnWaitCountdown -= Time::Delta();
    } else if (std::abs(AngleToFollowed(golem)) > turnAngle) {
        turning = true;
        golem.animator->SetBool(Turning, true);
    }
}

void Flee_GolemState::Describe(TypeBuilder<Flee_GolemState>& type) {
    type.Base<GolemState>();
    type.Field("fleeMoveSpeeds", &Flee_GolemState::fleeMoveSpeeds);
    type.Field("fleeSpeed", &Flee_GolemState::fleeSpeed).AtLeast(0);
    type.Field("recalculateSpotTime", &Flee_GolemState::recalculateSpotTime);
    type.Field("endFleeDistance", &Flee_GolemState::endFleeDistance).AtLeast(0);
}

void Flee_GolemState::Initialize(Golem& golem) { golemCache = golem; }

void Flee_GolemState::Enter() {
    Golem& golem = *golemCache;
    golem.animator->SetBool(Walking, false);
    golem.animator->SetBool(Fleeing, true);
    golem.SetMoveSpeed(fleeSpeed);
    golem.agent->SetAngularSpeed(FleeAngularSpeed);
    golem.followTarget->VacateTargetSpot(golem);
    // Forgets the exits of an earlier flight, which would otherwise count as touched in this one.
    chosenExit = nullptr;
    exiting = choseExit = false;
    Golem::PlaySound(golem.fleeSoundEmitter);
}

void Flee_GolemState::Execute() {
    Golem& golem = *golemCache;
    Look(golem, 0);
    // Once an exit is named the target stays fixed; choosing flee spots again would call the golem
    // back.
    if (exiting) return;

    const Vector3 position = golem.GetTransform().Position();
    recalculateSpotCountdown -= Time::Delta();
    if (recalculateSpotCountdown <= 0) {
        recalculateSpotCountdown = recalculateSpotTime;
        fleeSpot = golem.fleeTarget->GetFleeTarget(position);
        golem.SetMoveTarget(fleeSpot);
    }
    // The exit is named only once. A golem that is still stone would not take it in, and would wait here for good.
    if (!golem.IsPetrified() && Distance(position, fleeSpot) <= endFleeDistance) HeadForExit(golem);
}

void Flee_GolemState::HeadForExit(Golem& golem) {
    const std::optional<Vector3> exit = golem.fleeTarget->GetExitTarget(chosenExit);
    // Without exits the golem stays in this state, keeps to the nearest flee spot and asks again
    // next frame.
    if (!exit) return;
    // Setting choseExit as well makes the next touch of an exit end the flight, even if none was
    // touched before.
    exiting = choseExit = true;
    fleeSpot = *exit;
    golem.SetMoveTarget(fleeSpot);
}

// Gives a touch its meaning by when it comes. The first one before the golem heads for an exit
// marks that exit as one to avoid, and further ones are ignored until then. Once it is exiting, a
// touch of any exit ends the flight, not just of the one it was sent to.
void Flee_GolemState::ChoseExit(ExitSpot& exitSpot) {
    if (!choseExit) {
        chosenExit = exitSpot;
        choseExit = true;
    } else if (exiting) {
        golemCache->ChangeState(Follow_GolemState::Id);
    }
}

void Flee_GolemState::Exit() {
    Golem& golem = *golemCache;
    golem.animator->SetBool(Walking, true);
    golem.animator->SetBool(Fleeing, false);
    // Follow_GolemState::Enter asks only for the slot already held, so one has to be taken before
    // that runs.
    golem.followTarget->OccupyRandomTargetSpot(golem);
    Golem::StopSound(golem.fleeSoundEmitter);
}
