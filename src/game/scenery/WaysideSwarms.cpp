/*
 * Moves two kinds of butterfly groups: a ring that tightens when the player comes near, and a
 * stream that follows waypoints. In both, Init returns the number of butterflies, and
 * UpdateSwarmies moves each one and stores its placement in posRotRands. The trigger callbacks and
 * FlyAway only set flags, which the ring's UpdateSwarmies turns into gradual motion. StartToFly
 * starts a routine that releases the stream's butterflies in small groups, while UpdateSwarmies
 * already moves those in flight and clears the flag when all are done.
 */
#include "game/scenery/WaysideSwarms.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Application.h"
#include "engine/types/TypeBuilder.h"
#include "game/player/PlayerController.h"
#include "game/scenery/SetUp.h"

using namespace engine;

void CirclingButterflys::Describe(TypeBuilder<CirclingButterflys>& type) {
    type.Base<ButterflyShape>();
    type.Field("count", &CirclingButterflys::count).AtLeast(0);
    type.Field("radius", &CirclingButterflys::radius);
    type.Field("speed", &CirclingButterflys::speed);
    type.Field("maxLean", &CirclingButterflys::maxLean).Transient();
    type.Method("FlyAway", &CirclingButterflys::FlyAway);
}

void CirclingButterflys::OnFrame() {
    if (comeTogether && Application::IsDevBuild() && Input::GetKeyDown(KeyCode::C)) FlyAway();
}

void CirclingButterflys::OnTriggerEnter(Collider& other) {
    // The form is tested only on entry, so turning into the swarm inside the trigger does not part
    // the ring.
    if (other.Owner().HasTag("Player") && !PlayerController::isSwarm) comeTogether = true;
}

void CirclingButterflys::OnTriggerExit(Collider& other) {
    if (other.Owner().HasTag("Player") && !flyAway) comeTogether = false;
}

void CirclingButterflys::UpdateSwarmies() {
    const float dt = Time::Delta();
    if (flyAway) {
        // This is used as the climbing speed: it grows by 13 a second and reaches its limit of 14
        // after about 1.1 seconds.
        heightAccel = Math::Clamp(heightAccel + dt * 13, 0, 14);
        height += dt * heightAccel;
    }
    togetherness = Math::Lerp(togetherness, comeTogether && !flyAway ? 1 : 0, dt * 4);
    // With a radius of 2 the ring is 4 wide when apart, 2 when gathered, and up to 6 when flying
    // away.
    const float ring = (2 - togetherness) * radius * (flyAway ? 1.5f : 1);
    // The distance flown over the circumference gives turns, so a smaller ring spins faster. The
    // factor is 0.25 apart and 1 together; a full climb takes 1.4 off it, which makes the ring
    // turn backwards.
    t += Math::Ratio(dt * speed, Math::Tau * ring) * (togetherness * 0.75f + 0.25f - heightAccel * 0.1f);

    const Vector3 center = GetTransform().Position() + Vector3::Up * height;
    maxLean = 0;
    for (int i = 0; i < Count(); ++i) {
        // The index spreads them evenly: four butterflies sit at 0, 0.25, 0.5 and 0.75 of a turn,
        // plus the phase.
        Swarmies[i].CircleUpdate(center, ring, togetherness, static_cast<float>(i) / static_cast<float>(Count()) + t);
        posRotRands[i] = Swarmies[i].PosRotRand();
        maxLean = Swarmies[i].MaxLean(maxLean);
    }
}

void ButterflyStream::Describe(TypeBuilder<ButterflyStream>& type) {
    type.Base<ButterflyShape>();
    type.Field("swarmyCount", &ButterflyStream::swarmyCount).AtLeast(0);
    type.Method("StartToFly", &ButterflyStream::StartToFly);
}

Vector3 ButterflyStream::Rando::Update(float step, bool visible) {
    // The offset takes a second to grow from nothing to its full size.
    _vis = Math::Clamp01(_vis + (visible ? Time::Delta() : -Time::Delta()));
    return _rotationAxes.Update(step, 0) * (Multiplier * 2 * _vis);
}

int ButterflyStream::Init() {
    Need(GetTransform().ChildCount() >= 2, "two children or more, as its waypoints");
    for (const Transform* waypoint : GetTransform().Children()) _positions.push_back(waypoint->Position());
    _swarmiesProgressIndexes.resize(swarmyCount);
    rando.resize(swarmyCount);
    return swarmyCount;
}

void ButterflyStream::StartToFly() {
    // Testing and setting the flag in one step keeps a second call from starting another routine
    // during a flight.
    if (!std::exchange(_isFlying, true)) StartRoutine(Launch());
}

Routine ButterflyStream::Launch() {
    // A scene script may ask for the stream before the stream's own start.
    while (_positions.empty()) co_await NextFrame();

    Random& random = Random::Global();
    for (int i = 0; i < Count();) {
        // The inner loop advances the outer index, and the end is clipped to Count() so that the
        // last group cannot overrun.
        for (const int end = std::min(i + random.RangeInt(1, 3), Count()); i < end; ++i) {
            Swarmies[i].StreamInit(_positions[0], _positions[1]);
            _swarmiesProgressIndexes[i] = 1;
        }
        co_await Seconds{random.Range(0.01f, 0.3f)};
    }
}

void ButterflyStream::UpdateSwarmies() {
    if (!_isFlying) return;

    const int pointCount = CountOf(_positions);
    bool allFinished = true;
    for (int i = 0; i < Count(); ++i) {
        int& next = _swarmiesProgressIndexes[i];
        const bool onPath = next < pointCount;
        // An index past the end still aims at the last waypoint: with three points, index 3 uses
        // point 2 while the butterfly fades.
        const Vector3 target = _positions[std::min(next, pointCount - 1)] + rando[i].Update(Time::Delta() * 6, true);
        if (Swarmies[i].StreamUpdate(target, onPath)) ++next;
        posRotRands[i] = Swarmies[i].PosRotRand();
        // The flight ends only when every butterfly has passed the last waypoint and has almost
        // vanished. With none at all it ends at once.
        allFinished &= !onPath && posRotRands[i].vis < 0.01f;
    }
    _isFlying = !allFinished;
}
