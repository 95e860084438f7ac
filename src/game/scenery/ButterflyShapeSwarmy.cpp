/*
 * Moves single butterflies and turns their motion into the records that are drawn. The ways of
 * moving differ in how they choose a goal: some set the position on it outright, others steer
 * toward it with damping. Either way the heading from before the step is kept, since the lean
 * comes from comparing it with the new one. A concert butterfly flies by itself, and a swarm
 * member then copies its pose.
 */
#include "game/scenery/ButterflyShapeSwarmy.h"

#include "core/extensions/VectorExt.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"
#include "game/swarm/Banking.h"

using namespace engine;

namespace {

// The limit is on the squared length, so a movement up to 0.01 long counts as standing still.
bool IsMoving(Vector3 movement) { return LengthSquared(movement) > 1e-4f; }

Vector3 HeadingOf(Vector3 movement) { return IsMoving(movement) ? movement : Vector3::Forward; }

/// `offset`, brought to a length between the two limits. Zero stays zero.
Vector3 Pull(Vector3 offset, float weakest, float strongest) {
    const float distance = Length(offset);
    return offset / distance * Math::Clamp(distance, weakest, strongest);
}

/// The velocity after a frame of lazy flight toward something `offset` away.
Vector3 Drift(Vector3 velocity, Vector3 offset) {
    // Damping and pull balance where the velocity is half the pull, so under a steady pull it
    // settles between 2 and 5.
    return velocity * (1 - Time::Delta()) + Pull(offset, 4, 10) * (Time::Delta() * 0.5f);
}

}  // namespace

ConcertButterfly::ConcertButterfly(const RaycastHit& hit, float pace, Vector3 center)
    : sitPosition(hit.point), lazyness(pace) {
    Vector3 facing = Cross(Random::Global().OnUnitSphere(), hit.normal);
    // The cross product lies in the surface; making its y positive keeps the butterfly from
    // sitting head down.
    facing.y = std::abs(facing.y);
    sitRotation = Quaternion::LookRotation(facing, hit.normal);
    pos = center + Swirl(0);
}

Vector3 ConcertButterfly::Swirl(float dt) {
    // The wobble is at most 3 long, so the swirl reaches up to 30 units sideways and 15 up or
    // down. It is stretched before the turn, and a step of zero gives a place without advancing
    // the wobble.
    return Quaternion::AngleAxis(Time::UnscaledNow() * 10, Vector3::Up) * Scaled(axis.Update(dt * 16), {10, 5, 10});
}

void ConcertButterfly::UpdatePos(Vector3 center, float dt) {
    const Vector3 wiggle = Scaled(smallAxis.Update(dt * 330), {30, 3.75f, 30});
    const Vector3 old = HeadingOf(mV);
    mV = Drift(mV, center + Swirl(dt) + wiggle - pos);
    pos += mV * (Time::Delta() * 1.25f * (lazyness + 0.5f));
    lean = Banked(lean, XZ(old), XZ(mV), lazyness);

    // The distance is squared, so half a unit away gives 0.25 and the resting pose already
    // dominates.
    sitLerp = Math::Min(DistanceSquared(pos, sitPosition), 1);
    // When it hardly moves, the last flying direction stays in use, as a near-zero vector gives
    // none.
    if (LengthSquared(mV) > 0.001f) aimRot = Quaternion::LookRotation(mV);
    rot = Slerp(sitRotation, aimRot, sitLerp);
}

void ButterflyShapeSwarmy::CircleUpdate(Vector3 center, float radius, float togetherness, float lerp) {
    // Each butterfly closes in at a pace of its own: a `_rand` of 0 gives a quarter of the gap per
    // second, and 1 gives three quarters.
    const float ease = Time::Delta() * (_rand + 0.5f) * 0.5f;
    _radius = Math::Lerp(_radius, radius, ease);
    _vis = Math::Lerp(_vis, togetherness, ease);
    const Vector3 outward = Quaternion::AngleAxis(lerp * 360, Vector3::Up) * Vector3::Left;
    UpdatePos(center + outward * _radius + Wobble() * 3, false);
}

void ButterflyShapeSwarmy::DanceUpdate(Vector3 newPos, float free) {
    _vis = 1;
    UpdatePos(newPos + Wobble() * (free * 4 + 0.1f), false);
}

ButterflyShapeSwarmy& ButterflyShapeSwarmy::SingUpdate(Vector3 newPos, Vector3 root, float free, float speed,
                                                       Vector3 spiral, bool first) {
    _vis = 1;
    const Vector3 home = root + vector3Ext::MultiplyY(Wobble() * 40, 0.25f) + Vector3::Up * 15;
    // At a `free` of 0.5 the inner weight is 0.75, so the goal is half `newPos`, an eighth `home`
    // and three eighths `spiral`.
    const Vector3 goal = Lerp(newPos, Lerp(home, spiral, 1 - Math::Square(1 - free)), free);
    if (first) UpdatePos(goal, true);
    else TowardsPos(goal, speed);
    return *this;
}

ButterflyShapeSwarmy& ButterflyShapeSwarmy::LandingUpdate(const ConcertButterfly& butter) {
    _time += Time::Delta();
    _vis = 1;
    _pos = butter.pos;
    _rot = butter.rot;
    _lean = butter.lean;
    return *this;
}

void ButterflyShapeSwarmy::StreamInit(Vector3 pos, Vector3 next) {
    Random& random = Random::Global();
    const Vector3 tilt{random.Range(-1, 1), random.Range(-1, 1), random.Range(-1, 1)};
    _pos = pos;
    _moveVector = Quaternion::Euler(tilt) * Normalized(next - pos) * 0.2f;
    _rot = Quaternion::LookRotation(_moveVector);
}

bool ButterflyShapeSwarmy::StreamUpdate(Vector3 nextPoint, bool show) {
    const float dt = Time::Delta();
    const Vector3 old = HeadingOf(_moveVector);
    _vis = Math::Clamp01(_vis + (show ? dt : -dt));
    _time += dt;
    _moveVector = Drift(_moveVector, nextPoint - _pos);
    _pos += _moveVector * (dt * 3.5f);
    _rot = Quaternion::LookRotation(Normalized(_moveVector));
    UpdateLean(old);
    // The limit is squared too: within about 4.5 units counts as reached.
    return DistanceSquared(_pos, nextPoint) < 20;
}

PosRotRand ButterflyShapeSwarmy::PosRotRandPreConcert(const ConcertButterfly& butter) const {
    ::PosRotRand record = PosRotRand();
    record.rot = Normalized(Slerp(_rot, butter.rot, 1 - std::pow(1 - butter.sitLerp, 20.0f)));
    record.state = PosRotRand::Perched;
    // A full 1 on the spot, 0.95 at a `sitLerp` of 0.5 and 0.25 in free flight, so the range
    // changes mostly at the far end.
    record.flapRange = 1 - 0.75f * Math::Square(Math::Square(butter.sitLerp));
    return record;
}

Vector3 ButterflyShapeSwarmy::Wobble() { return _axes.Update(Time::Delta() * 7); }

void ButterflyShapeSwarmy::UpdatePos(Vector3 newPos, bool first) {
    const Vector3 old = HeadingOf(_moveVector);
    _time += Time::Delta();
    // Has to come before `_pos` is overwritten, as it needs the step between the two. A first call
    // skips it, so that the jump to the starting place does not count as flight.
    if (!first) _moveVector = Lerp(_moveVector, newPos - _pos, Time::Delta() * 20);
    _pos = newPos;
    FaceAndBank(old);
}

void ButterflyShapeSwarmy::TowardsPos(Vector3 newPos, float speed) {
    const float dt = Time::Delta();
    const Vector3 old = _moveVector;
    _time += dt;
    // The pull is balanced at 0.09 times its length times `speed`. At a speed of 1 that is a step
    // of 0.045 to 0.36 units per frame.
    _moveVector = _moveVector * (1 - 2.5f * dt) + Pull(newPos - _pos, 0.5f, 4) * (dt * 0.225f * speed);
    _pos += _moveVector;
    FaceAndBank(old);
}

void ButterflyShapeSwarmy::FaceAndBank(Vector3 old) {
    if (IsMoving(_moveVector)) _rot = Quaternion::LookRotation(_moveVector);
    UpdateLean(old);
}

void ButterflyShapeSwarmy::UpdateLean(Vector3 old) { _lean = Banked(_lean, XZ(old), XZ(_moveVector), _rand); }
