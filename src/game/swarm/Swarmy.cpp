/*
 * Moves one butterfly and decides what it is doing. Update gathers the pulls on moveVector in a
 * fixed order, from heat, the goal or a pipe mouth, obstacles and home, and then lets Move,
 * ChangeState and Orient turn it into a place, a state and a rotation, which PosRotRand packs for
 * drawing. A pipe takes it through ToPipe, IntoPipe and OutOfPipe back to Free, with
 * needtoGoThrough remembering whether it has yet to enter or to leave. deathTimer has two uses: it
 * counts down while Dead, and otherwise counts up as the age by which the butterfly fades in.
 */
#include "game/swarm/Swarmy.h"

#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "game/swarm/Banking.h"
#include "game/swarm/FireFuel.h"
#include "game/swarm/TovoBoid.h"
#include "game/swarm/TovoSpark.h"

using namespace engine;
using enum BoidState;

namespace {

constexpr Vector3 OutOfSight{0, -10000, 0};

// Halves the exponent at each step: Power<5> squares Power<2> and multiplies by base once more.
// The exponent must be at least 1, or the recursion has no end.
template <int Exponent> constexpr float Power(float base) {
    if constexpr (Exponent == 1) return base;
    else return Math::Square(Power<Exponent / 2>(base)) * (Exponent % 2 ? base : 1);
}

/// Faces any way along the surface but downhill.
Quaternion GetSitRot(Vector3 normal) {
    Vector3 forward = Cross(Random::Global().OnUnitSphere(), normal);
    forward.y = std::abs(forward.y);
    return Quaternion::LookRotation(forward, normal);
}

}  // namespace

Swarmy::Swarmy(Vector3 pos, float fixedRandom, bool logSteps)
    : position(pos + Random::Global().OnUnitSphere()), rand(fixedRandom), debugThis(logSteps) {
    const Vector2 across = Random::Global().InsideUnitCircle();
    pipeOffset = {across.x, across.y, 0};
}

PosRotRand Swarmy::PosRotRand() const {
    // While it lives, deathTimer is its age, so one that starts from 0 takes 0.8 seconds to become
    // fully visible.
    const bool shown = state != Dead && state != Inactive;
    return {position,
            sitLerp > 0 ? Slerp(rotation, closeSit, 1 - Power<20>(1 - sitLerp)) : rotation,
            lean * (1 - sitLerp),
            rand,
            sittingDown ? PosRotRand::Perched : static_cast<float>(state),
            time,
            1 - 0.75f * Power<4>(sitLerp),
            shown ? Math::Clamp01(deathTimer * 1.25f) : 0};
}

void Swarmy::UpdateFreedom(bool butterflysEnabled) {
    if (flyBack) outAndAboutTime -= Time::Delta();
    const float rate = TovoBoid::FreedomRate(butterflysEnabled || (flyBack && outAndAboutTime > 0));
    personalFreedom = Math::Clamp01(personalFreedom + rate * Time::Delta() * (0.8f + 0.2f * rand));
}

Vector3 Swarmy::Update(Vector3 goal, Vector3 swarmAvoid, float step, float drag, float swarmSlack, Vector3 anchor) {
    const float dt = Time::Delta();
    // Weak until little freedom is left: a freedom of 0.5 gives 0.03, and 0.1 gives 0.59.
    const float pull = Power<5>(1 - personalFreedom);
    swarmPos = goal + anchor;
    if (state == Dead) {
        if ((deathTimer -= dt) > 0) return OutOfSight;
        AliveAgain();
    }
    deathTimer += dt;
    heatDir *= drag;
    moveVector = moveVector * drag + heatDir * step;
    const Vector3 oldPosition = position;
    const Vector2 oldHeading = XZ(moveVector);
    const float heat = Length(heatDir);

    if (state == Free) step *= 1 - rand * swarmSlack;
    const float pace = Attract(swarmAvoid, step, anchor);
    // Half settled at 1 unit from the perch, fully at 0, and not at all from 2 on; a heat of 0.025
    // or more also sets it to 0.
    sitLerp = sittingDown && heat < 0.025f ? 1 - Math::Min(Distance(closeSurface, position) * 0.5f, 1) : 0;
    freeMulti = Math::Lerp(freeMulti, pace, dt * (pace > freeMulti ? 3 : 12));
    speedMulti = Math::Clamp(speedMulti + AvoidObstacles(step) * dt, 0.55f, 1);
    moveVector *= 1 + step * heat * 0.03f;

    const float homing = pull * dt * 20;
    const float fromHome = Distance(anchor, position);
    // Points home with a length held between 1 and 8, so the pull stays firm close by and bounded
    // far away; at home itself it is zero, which avoids a division by 0.
    const Vector3 homeward =
        fromHome > 1e-4f ? (anchor - position) * (Math::Clamp(fromHome, 1, 8) / fromHome) : Vector3();
    moveVector = Lerp(moveVector, homeward, homing);

    lean = Banked(lean, oldHeading, XZ(moveVector), rand);
    Move(step, homing, anchor);
    if (debugThis) Log::Info("{}", pull);
    ChangeState(pull, anchor);
    time += dt * (1 - 0.95f * Power<4>(sitLerp));
    Orient(oldPosition, step);
    return position;
}

void Swarmy::AliveAgain() {
    position = swarmPos;
    // One that still has time out comes back fully visible; the others fade in from 0.
    deathTimer = outAndAboutTime > 0 ? 1 : 0;
    moveVector = Normalized(moveVector);
    state = Free;
}

float Swarmy::Attract(Vector3 swarmAvoid, float step, Vector3 anchor) {
    switch (state) {
        case Free:
            DecidePerch(anchor);
            moveVector += ((sittingDown ? closeSurface : swarmPos) - position + swarmAvoid * (1 - sitLerp)) * step;
            return sittingDown ? 0.75f : 1;
        case ToPipe:
        case BackOutOfPipe: moveVector += (InFront(aToB()) - position) * step; break;
        case BoidState::IntoPipe: moveVector += (Inside(aToB()) - position) * step; break;
        case OutOfPipe: moveVector += (InFront(!aToB()) - position) * step; break;
        case Dead:
        case Inactive: break;
    }
    return 0.55f;
}

void Swarmy::DecidePerch(Vector3 anchor) {
    constexpr float Leash = 17, Hesitation = 0.75f;
    const bool wanted =
        TovoBoid::StillCounter() > rand * 2 + 0.25f && DistanceSquared(position, anchor) < Leash * Leash;
    if (wanted == sittingDown || Time::Real() - lastReaction < Hesitation) return;
    sittingDown = wanted;
    lastReaction = Time::Real();
    // A perch already within reach is used as it is. Otherwise one cast in a random direction
    // looks for another, and a miss means trying again after Hesitation.
    if (!sittingDown || DistanceSquared(closeSurface, position) <= surfSqr) return;

    const Vector3 direction = Random::Global().OnUnitSphere();
    const auto hit =
        Physics::SphereCast(position - direction * 0.41f, 0.4f, direction, surf, mask, Physics::Triggers::Ignore);
    sittingDown = hit && DistanceSquared(hit->point, position) <= surfSqr;
    if (sittingDown) NotePerch(hit->point, hit->normal);
}

void Swarmy::NotePerch(Vector3 point, Vector3 normal) {
    closeSurface = point + normal * landDist;
    closeSit = GetSitRot(normal);
}

// Bends moveVector away from what lies ahead and returns how fast speedMulti is to change per
// second: up on a clear way, down near an obstacle or when it does not look ahead.
float Swarmy::AvoidObstacles(float step) {
    const bool looksAhead = IsRoaming() || (state == ToPipe && DistanceSquared(position, InFront(aToB())) > 20);
    if (sittingDown || !looksAhead || moveVector == Vector3::Zero) return -0.75f;

    const float length = Length(moveVector);
    const Vector3 direction = moveVector / length;
    const float speed = Math::Min(length, 9);
    const auto hit = Physics::SphereCast(position, 0.8f, direction, step * speed * 50, mask, Physics::Triggers::Ignore);
    if (!hit) {
        moveVector = direction * speed;
        return 0.55f;
    }
    // Grows as the obstacle nears: 0 from 4 units on, 0.75 at 2, and 1 on contact.
    const float urgency = 1 - Math::Square(Math::Clamp01(hit->distance * 0.25f));
    moveVector = Slerp(direction, hit->normal, step * 5 * urgency) * (speed * (1 - step * urgency));
    if (DistanceSquared(hit->point, position) <= surfSqr) NotePerch(hit->point, hit->normal);
    return -2.5f;
}

void Swarmy::Move(float step, float homing, Vector3 anchor) {
    catchup = Math::Lerp(catchup, IsRoaming() ? 1 + Distance(swarmPos, position) * 0.025f : 1, Time::Delta() * 4);
    position += ClampLength(moveVector, maxSpeed) * (step * speedMulti * freeMulti * catchup);
    position = Lerp(position, anchor, homing);
    // Takes hold just at the end of the landing: the power is still 0.12 at a sitLerp of 0.9.
    position = Lerp(position, closeSurface, step * Power<20>(sitLerp));
}

void Swarmy::ChangeState(float pull, Vector3 anchor) {
    const float inPipe = Time::Real() - pipeTime;
    if (state == Free) {
        // To go inactive it must be flying home with its time out used up, have a pull above 0.9
        // and be within 1 unit of the anchor.
        if (!flyBack || pull <= 0.9f || outAndAboutTime > 0 || DistanceSquared(position, anchor) >= 1) return;
        SetState(Inactive);
        flyBack = false;
    } else if (state == ToPipe && DistanceSquared(position, InFront(aToB())) < 3) {
        SetState(BoidState::IntoPipe);
        pipeTime = Time::Real();
    } else if (state == BoidState::IntoPipe && needtoGoThrough == Passage::Entering) {
        // Stays inside for the warp's duration less 1.3 seconds, so 2.7 of 4; with no warp to ask
        // it comes out at once.
        if (TargetWarp() && inPipe <= TargetWarp()->Duration() - 1.3f) return;
        SetState(OutOfPipe);
        SetOutOfPipePosMV(false);
        pipeTime = Time::Real();
        needtoGoThrough = Passage::Leaving;
    } else if (state == OutOfPipe && (inPipe > 0.25f || DistanceSquared(position, InFront(!aToB())) < 1)) {
        SetState(Free);
        needtoGoThrough = Passage::None;
    }
}

void Swarmy::Orient(Vector3 oldPosition, float step) {
    // A position that is not finite would spread into the frames that follow, so the last one is
    // restored and moveVector cleared.
    if (IsFinite(position)) {
        motion = Lerp(motion, (position - oldPosition) / step, step);
    } else {
        if (debugThis) Log::Info("WTF");
        position = oldPosition;
        moveVector = {};
    }
    if (sitLerp < 0.9f && LengthSquared(motion) > 0.1f)
        rotation = Slerp(rotation, Quaternion::LookRotation(motion), step * 5);
}

void Swarmy::SetActive(bool active, bool flyHome) {
    if (active) {
        // One with time left out is still flying and carries on from where it is; the others start
        // afresh at the swarm, invisible at first.
        if (outAndAboutTime <= 0) position = swarmPos, deathTimer = 0;
        outAndAboutTime = 0;
        flyBack = false;
        SetState(Free);
    } else if (flyHome) {
        flyBack = true;
        // The tenth power keeps the time short unless rand is high: 0.5 gets 0.006 seconds, and
        // 0.9 gets 2.1.
        outAndAboutTime = Power<10>(rand) * 6;
    } else {
        SetState(Inactive);
    }
}

void Swarmy::SetState(BoidState newState) {
    sittingDown = false;
    state = newState;
}

void Swarmy::TreeBrush(float mag) {
    const float chance = std::fmod(rand * 101 + Time::Real() * 335.213f, 1.0f);
    state = Free;
    flyBack = true;
    outAndAboutTime = Math::Max(outAndAboutTime, 0) + Power<30>(chance) * mag * 0.175f;
}

void Swarmy::Impulse(Vector3 pos) {
    const float strength = 300 + 300 * std::sin(rand * Time::Real() * 40 + Time::Real() * 100);
    const Vector3 away = position - pos;
    // Falls off with distance: strength lies between 0 and 600, so 2 units away the push is at
    // most 45.
    moveVector += Normalized(away) / Length(away) * (strength * 0.15f);
}

bool Swarmy::CheckFireHit(FireFuel& fire, Vector2 deathMinMax, float count, int& aliveCount) {
    if (state == Dead || state == Inactive) return false;
    const auto [radius, toPos] = fire.CloseMeasure(position);
    const float distance = Length(toPos);
    if (distance > radius) {
        if (distance <= 3 * radius)
            heatDir += (toPos / distance + Vector3::Up) * ((1 - distance / (radius + 20)) * Time::Delta() * 70);
        return false;
    }
    // The fewer are left, the sooner they return.
    const float shareAlive = Math::Ratio(static_cast<float>(aliveCount--), count);
    state = Dead;
    deathTimer =
        Random::Global().Range(deathMinMax.x, Math::Lerp(deathMinMax.x, deathMinMax.y, shareAlive * shareAlive));
    if (TovoBoid::spark) TovoBoid::spark->AddSpark(position, moveVector);
    fire.AddHeat();
    return true;
}

WarpEntrance Swarmy::Mouth(bool first) const {
    const Ref<SwarmWarp> warp = TargetWarp();
    return !warp ? WarpEntrance::None() : first ? warp->entranceA : warp->entranceB;
}

void Swarmy::SetOutOfPipePosMV(bool noMV) {
    const Vector3 exit = Inside(!aToB());
    if (debugThis)
        Log::Info("({}, {}, {}) --- ({}, {}, {})", position.x, position.y, position.z, exit.x, exit.y, exit.z);
    position = swarmPos = exit;
    if (!noMV) moveVector = (InFront(!aToB()) - position) * 4;
}

void Swarmy::ForceOut() {
    // One that got through and then burnt has forgotten its pipe, and the player may be near no other.
    needtoGoThrough = Passage::Leaving;
    SetOutOfPipePosMV(false);
    pipeTime = 1000;
    SetState(OutOfPipe);
}

void Swarmy::IntoPipe(Ref<SwarmWarp> warp) {
    if (state == ToPipe || state == BoidState::IntoPipe) {
        ForceOut();
        Log::Info("EnterForceComeOut");
    }
    SetState(ToPipe);
    needtoGoThrough = Passage::Entering;
    myAToB = SwarmWarp::AToB;
    myWarp = warp;
}

void Swarmy::PipeDone() {
    // Those flying free or already on the way out are left alone; the rest, even the dead and the
    // inactive, are put at the exit.
    if (state == Free || state == OutOfPipe) return;
    ForceOut();
    Log::Info("ForceComeOut");
}

void Swarmy::LevelEntry(SwarmWarp& warp) {
    // Goes first, since it may put the butterfly at swarmPos; SetOutOfPipePosMV then has the last
    // word on its place.
    SetActive(true, false);
    myAToB = SwarmWarp::AToB;
    myWarp = warp;
    personalFreedom = 1;
    pipeTime = Time::Real();
    needtoGoThrough = Passage::Leaving;
    SetOutOfPipePosMV(true);
}
