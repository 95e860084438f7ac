#pragma once

#include "game/player/SwarmWarp.h"

namespace engine {
class Light;
class SphereCollider;
class StateMachine;
}  // namespace engine

class PipeWarpRattle;

/// A pipe that carries the swarm from one mouth to the other when it lingers at a mouth or steers into it.
/// The player jumps there at once; what the camera looks at and her two lights make the journey.
class PipeWarp : public SwarmWarp {
public:
    float detectRange = 7.5f;
    float duration = 0;
    bool forwards = false, backwards = false;  ///< Whether it can be entered at `a`, and at `b`.
    engine::Ref<engine::Transform> a, b;       ///< The mouths, facing inward. By default its first two children.
    engine::Ref<engine::StateMachine> machineA, machineB;

    static void Describe(engine::TypeBuilder<PipeWarp>& type);

    void OnEnable();
    void OnFrame();
    void OnTriggerEnter(engine::Collider& other);
    void OnTriggerExit(engine::Collider& other);
    void OnDrawGizmos();
    void OnDisable();

    float Duration() const override { return duration; }
    bool IsHolding() const override;

    /// Whether a swarm can go in at that mouth, whatever the swarm is doing.
    bool EntersAt(const engine::Transform& mouth) const {
        return (forwards && a == &mouth) || (backwards && b == &mouth);
    }
    /// How far from a mouth a swarm that waits is taken within that many seconds.
    float ReachWithin(float seconds) const;
    /// How far her wait at that mouth has gone toward the trip, from 0 to 1; 0 unless she waits there.
    float WaitShare(const engine::Transform& mouth) const;

private:
    /// A part of the player that is away on the journey.
    struct Passenger {
        engine::Ref<engine::Transform> transform, home;
        engine::Vector3 localPos, startPos;
        int siblingIndex = 0;
        engine::Ref<engine::Light> light;
        float intensity = 0;

        static Passenger Of(engine::Transform& part);

        engine::Vector3 HomePos() const;
        void Return() const;
    };

    bool PlayerDetected() const { return triggersHoldingPlayer > 0; }
    bool CanTakeHer() const;
    bool IsWithin(const WarpEntrance& mouth) const;
    /// The middle of the swarm, from which the mouths are measured.
    engine::Vector3 HoverPoint() const;
    void RefreshMouths();
    engine::SphereCollider& AddTrigger(const engine::Transform& mouth);
    /// How near the swarm is to that mouth: 1 at it, 0 at the edge of its range, none beyond.
    std::optional<float> Approach(bool first);
    bool IsSteeredInto(const WarpEntrance& mouth, engine::Vector3 toMouth);

    engine::Routine MovePlayer();
    void Carry(float progress, engine::Vector3 from, engine::Vector3 to) const;
    void ReturnPassengers();

    engine::Ref<engine::Transform> playerTrans;
    engine::Ref<PipeWarpRattle> rattle;
    Passenger playerLookAt, lightA, lightB;
    engine::RoutineHandle trip;
    engine::Ref<engine::SphereCollider> collA, collB;
    int triggersHoldingPlayer = 0;
    bool playerInPipe = false;  ///< The passengers are away.
    bool carrying = false;      ///< It is this pipe that has set `Warping`.
    bool pipeLocked = false;    ///< Just used: lingering does not count until the swarm has left its range.
    bool waitingAtA = false;    ///< Else at b, if anywhere.
    float closeTime = 0, steerCounter = 0;
};
