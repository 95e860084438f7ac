#pragma once

#include "engine/math/Color.h"
#include "engine/scene/SceneObject.h"

/// One mouth of a warp.
struct WarpEntrance {
    engine::Vector3 pos;
    engine::Vector3 dir;  ///< Points into the opening.
    float dist = 0;       ///< How near the swarm must come.
    engine::Quaternion rot;

    WarpEntrance() = default;
    WarpEntrance(engine::Vector3 position, engine::Vector3 inward, float range)
        : pos(position), dir(inward), dist(range), rot(engine::Quaternion::LookRotation(inward)) {}

    static WarpEntrance None() { return {{0, -10000, 0}, engine::Vector3::Forward, 0}; }

    /// Where the player is put down when this is the way out.
    engine::Vector3 PlayerSpawnPos() const { return pos - dir * 12; }
    /// Where the butterflies gather: the same point, whatever their offset.
    engine::Vector3 InFront(engine::Vector3 /*offset*/) const { return pos - dir * 5; }
    /// A point within the mouth, spread across it by a butterfly's offset.
    engine::Vector3 Inside(engine::Vector3 offset, float multi) const { return pos + dir * (3 * multi) + rot * offset; }

    bool Active() const { return dist > 0.01f; }
    bool IsValid() const { return pos.y > -9999; }
    float DistSqrd() const { return engine::Math::Square(dist); }
    float DistSqrdHlf() const { return engine::Math::Square(dist / 2); }
};

/// The base of whatever carries the swarm from one mouth to another. Its statics outlive the scene.
class SwarmWarp : public engine::Component {
public:
    static inline engine::Ref<SwarmWarp> ClosestWarp;
    /// Those whose volume the player is in.
    static inline std::vector<engine::Ref<SwarmWarp>> triggerWarps;
    /// The direction of the present or the last trip.
    static inline bool AToB = false;
    /// A warp is carrying the player.
    static inline bool Warping = false;

    WarpEntrance entranceA, entranceB;
    WarpEntrance closest;                    ///< The nearer of the two.
    float Distance = engine::Math::Highest;  ///< To that one, squared.

    static void Describe(engine::TypeBuilder<SwarmWarp>& type);

    /// Chooses `ClosestWarp`, except during a trip.
    static void DetectClosest();
    static WarpEntrance closeOpening() { return ClosestWarp ? ClosestWarp->closest : WarpEntrance::None(); }
    static int TriggerCount() { return engine::CountOf(triggerWarps); }
    /// Some warp is counting the time that the swarm waits at one of its mouths, and means to take her.
    static bool HoldsTheSwarm();
    static std::string DebugNames();

    /// A derived type that has its own calls this too.
    void OnDisable() { Distance = engine::Math::Highest; }

    /// Seconds that a trip takes.
    virtual float Duration() const { return 0; }
    /// Counts the time that the swarm waits at a mouth, and will take her when it is up.
    virtual bool IsHolding() const { return false; }

protected:
    static void DrawEntrance(const WarpEntrance& entrance, engine::Color color, bool playerDetected);
};
