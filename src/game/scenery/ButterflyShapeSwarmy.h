#pragma once

#include <array>

#include "game/swarm/PosRotRand.h"
#include "game/swarm/RotationAxis.h"

namespace engine {
struct RaycastHit;
}

/// The sum of three directions that each turn faster than the one before; at most 3 long.
class TripleWobble {
public:
    engine::Vector3 Update(float step, float slowest = 1) {
        return axes[0].Update(step, slowest) + axes[1].Update(step, slowest + 1) + axes[2].Update(step, slowest + 2);
    }

private:
    std::array<RotationAxis, 3> axes;
};

/// A butterfly that swirls about a point, and takes a resting pose as it passes a spot of its own.
class ConcertButterfly {
public:
    engine::Vector3 sitPosition;
    engine::Quaternion sitRotation;
    float sitLerp = 0;  ///< Zero on its spot, and one from a unit away.
    engine::Vector3 pos;
    engine::Quaternion rot;
    float lean = 0;

    ConcertButterfly(const engine::RaycastHit& hit, float pace, engine::Vector3 center);

    void UpdatePos(engine::Vector3 center, float dt);

private:
    engine::Vector3 Swirl(float dt);

    TripleWobble axis, smallAxis;
    float lazyness;
    engine::Vector3 mV;
    engine::Quaternion aimRot;
};

/// One butterfly of a decorative swarm, with a way of moving for each kind of swarm. Positions are in the world.
class ButterflyShapeSwarmy {
public:
    /// `lerp` is its place on the ring, in turns. It shows as `togetherness` rises.
    void CircleUpdate(engine::Vector3 center, float radius, float togetherness, float lerp);
    /// It strays further from `newPos` as `free` goes from 0 to 1.
    void DanceUpdate(engine::Vector3 newPos, float free);
    /// As `free` goes from 0 to 1 it leaves `newPos` for `spiral`, by way of a cloud above `root`.
    ButterflyShapeSwarmy& SingUpdate(engine::Vector3 newPos, engine::Vector3 root, float free, float speed,
                                     engine::Vector3 spiral, bool first);
    ButterflyShapeSwarmy& LandingUpdate(const ConcertButterfly& butter);
    void StreamInit(engine::Vector3 pos, engine::Vector3 next);
    /// True once it has reached `nextPoint`.
    bool StreamUpdate(engine::Vector3 nextPoint, bool show);

    ::PosRotRand PosRotRand() const { return {_pos, _rot, _lean, _rand, 0, _time, 1, _vis}; }
    ::PosRotRand PosRotRandPreConcert(const ConcertButterfly& butter) const;
    float MaxLean(float current) const { return std::abs(_lean) > std::abs(current) ? _lean : current; }

private:
    engine::Vector3 Wobble();
    void UpdatePos(engine::Vector3 newPos, bool first);
    void TowardsPos(engine::Vector3 newPos, float speed);
    void FaceAndBank(engine::Vector3 old);
    void UpdateLean(engine::Vector3 old);

    engine::Vector3 _pos;
    engine::Quaternion _rot;
    engine::Vector3 _moveVector;  ///< Per frame, but a velocity in a stream.
    float _lean = 0;
    float _rand = engine::Random::Global().Value();
    float _time = 0;
    float _radius = 0;
    float _vis = 0;
    TripleWobble _axes;
};
