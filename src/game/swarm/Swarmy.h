#pragma once

#include "engine/scene/Layer.h"
#include "game/player/SwarmWarp.h"
#include "game/swarm/PosRotRand.h"

class FireFuel;

enum class BoidState { Free, ToPipe, IntoPipe, OutOfPipe, BackOutOfPipe, Dead, Inactive };

/// One butterfly of the player's swarm. It moves in "steps": seconds times the swarm's attraction.
class Swarmy {
    using Vector3 = engine::Vector3;

public:
    /// What it avoids and perches on.
    static inline engine::LayerMask mask;

    Swarmy(Vector3 pos, float fixedRandom, bool logSteps = false);

    BoidState State() const { return state; }
    bool IsAlive() const { return state != BoidState::Dead; }
    float Rand() const { return rand; }
    Vector3 Position() const { return position; }
    Vector3 Motion() const { return IsAlive() ? motion : Vector3(); }
    /// Away from the fires it has come near, and up; it dies down with the drag.
    Vector3 HeatPush() const { return heatDir; }
    /// The pipe that it is travelling through, even once the player has left that pipe's reach.
    engine::Ref<SwarmWarp> TargetWarp() const {
        return needtoGoThrough != Passage::None ? myWarp : SwarmWarp::ClosestWarp;
    }
    ::PosRotRand PosRotRand() const;

    void UpdateFreedom(bool butterflysEnabled);
    /// Flies toward `goal`, an offset from `anchor`. Returns its place, which is far away while it is dead.
    Vector3 Update(Vector3 goal, Vector3 swarmAvoid, float step, float drag, float swarmSlack, Vector3 anchor);

    /// With `flyHome` an inactive one first flies back to the body.
    void SetActive(bool active, bool flyHome);
    void SetState(BoidState newState);
    /// Startles it off the body for a moment.
    void TreeBrush(float mag);
    void Impulse(Vector3 pos);
    /// True if it burns.
    bool CheckFireHit(FireFuel& fire, engine::Vector2 deathMinMax, float count, int& aliveCount);

    void IntoPipe(engine::Ref<SwarmWarp> warp);
    /// Brings it to the exit if it has not got there by itself.
    void PipeDone();
    void LevelEntry(SwarmWarp& warp);

private:
    enum class Passage { None, Entering, Leaving };

    static constexpr float surf = 8, surfSqr = surf * surf, landDist = 0.1f, maxSpeed = 6;
    /// The direction in which all of them travel through the pipe.
    static inline bool myAToB = false;

    void AliveAgain();
    /// Returns the speed factor that suits its state.
    float Attract(Vector3 swarmAvoid, float step, Vector3 anchor);
    void DecidePerch(Vector3 anchor);
    void NotePerch(Vector3 point, Vector3 normal);
    /// Returns the rate at which it gains speed.
    float AvoidObstacles(float step);
    void Move(float step, float homing, Vector3 anchor);
    void ChangeState(float pull, Vector3 anchor);
    void Orient(Vector3 oldPosition, float step);

    bool IsRoaming() const { return outAndAboutTime > 0 || state == BoidState::Free; }
    bool aToB() const { return needtoGoThrough != Passage::None ? myAToB : SwarmWarp::AToB; }
    WarpEntrance Mouth(bool first) const;
    Vector3 InFront(bool first) const { return Mouth(first).InFront(pipeOffset); }
    Vector3 Inside(bool first) const { return Mouth(first).Inside(pipeOffset, 1); }
    void SetOutOfPipePosMV(bool noMV);
    void ForceOut();

    Vector3 position, moveVector;
    Vector3 motion;  ///< Smoothed, per step.
    Vector3 swarmPos;
    Vector3 heatDir;
    engine::Quaternion rotation;
    float lean = 0;
    float rand;
    float time = 0;
    float speedMulti = 1, freeMulti = 1, catchup = 0;
    float personalFreedom = 0;  ///< 0 on the body, 1 free of it.
    /// While dead, the time until it returns; while alive, the time since it appeared.
    float deathTimer = 0;
    BoidState state = BoidState::Free;
    bool debugThis;

    bool flyBack = false;
    float outAndAboutTime = 0;

    bool sittingDown = false;
    Vector3 closeSurface;
    engine::Quaternion closeSit;
    float sitLerp = 0;
    float lastReaction = 0;

    engine::Ref<SwarmWarp> myWarp;
    Vector3 pipeOffset;
    float pipeTime = 0;
    Passage needtoGoThrough = Passage::None;
};
