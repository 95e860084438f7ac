#pragma once

#include <map>

#include "game/golems/Agent.h"
#include "game/golems/GolemManager.h"

namespace engine {
class Animator;
class CapsuleCollider;
class Collider;
class Material;
class Renderer;
class SoundEmitter;
}  // namespace engine

class ExitSpot;
class GolemCarry;
class GolemFleeTarget;
class GolemFollowTarget;
class GolemState;

/// A creature that sleeps until it is woken, follows the player and runs from light. Some light turns it to stone for
/// as long as it shines; that goes on beside whatever waking state the golem is in.
class Golem : public engine::Component {
public:
    static constexpr std::string_view Tag = "Golem";

    engine::Ref<GolemState> currentState;
    engine::Ref<GolemFollowTarget> followTarget;
    engine::Ref<GolemFleeTarget> fleeTarget;
    engine::Ref<engine::Animator> animator;
    engine::Vector3 targetPoint;  ///< The latest move target that it accepted.
    engine::Ref<Pathfinding::Agent> agent;
    std::map<std::string_view, engine::Ref<GolemState>> golemStates;
    engine::Ref<GolemState> inactiveState, followState, fleeState;

    float petrifyTime = 1;       ///< Seconds from life to stone, and back.
    float petrifyCountdown = 1;  ///< Seconds of life left.
    float currentMoveSpeed = 0;  ///< What its state asks for; turning to stone slows it.

    engine::Ref<engine::Renderer> golemRenderer;
    engine::Ref<engine::Material> material;
    float petrifiedNoiseSpeed = 4, petrifiedNoiseStrength = 2;
    float standardNoiseSpeed = 1, standardNoiseStrength = 1;  ///< Taken from the material.

    engine::Ref<GolemCarry> golemCarry;
    engine::Ref<engine::Transform> targetOverride;
    engine::Ref<engine::SoundEmitter> followSoundEmitter, fleeSoundEmitter;
    engine::Ref<engine::CapsuleCollider> collider;

    static void Describe(engine::TypeBuilder<Golem>& type);

    /// The golem of what touched a trigger, if it is tagged as one. A tagged object without a golem is a scene
    /// error, which is logged.
    static engine::Ref<Golem> TaggedOf(const engine::Collider& other);

    void OnEnable();
    void OnDisable();
    void OnStart();
    void OnFrame();

    /// Its present state, and one that it does not have, are ignored.
    void ChangeState(std::string_view newStateName);
    /// Empty before it has started.
    std::string_view CurrentStateName() const;
    void ChoseExit(ExitSpot& exitSpot);

    /// At or below this much life it is stone: solid, and deaf to move targets.
    static constexpr float StoneLife = 0.5f;

    bool IsPetrified() const { return Life() <= StoneLife; }
    /// How far light has taken it toward stone: 0 alive, 1 once it is petrified.
    float StoneShare() const { return engine::Math::InverseLerp(1, StoneLife, Life()); }
    /// Only an awake golem turns to stone.
    bool IsAwake() const;
    GolemManager::LightQuery InLightRegion() const { return GolemManager::InLightRegion(GetTransform().Position(), 0); }
    bool InAnyPetrifyLightRegion() const;

    /// Ignored while it is stone.
    void SetMoveTarget(engine::Vector3 moveTarget);
    /// Takes a slot and says where it is, or `GolemFollowTarget::NoSpot`.
    engine::Vector3 ChooseTargetSpot(bool chooseRandomSpot);
    void SwapTarget(engine::Ref<GolemFollowTarget> newTarget);

    bool ForceDisablePathfinding() const { return _forceDisablePathfinding; }
    void SetForceDisablePathfinding(bool disable);
    // Unlike the agent's functions of these names, they let it finish the walk it is on.
    void EnablePathfinding() { agent->pathfindingActive = true; }
    void DisablePathfinding() { agent->pathfindingActive = false; }

    float GetRadius() const { return agent->Radius; }
    void SetRadius(float radius) { agent->Radius = radius; }
    float GetCurrentMoveSpeed() const { return agent->GetCurrentMoveSpeed(); }
    void SetMoveSpeed(float moveSpeed) { currentMoveSpeed = moveSpeed; }

    static void PlaySound(engine::Ref<engine::SoundEmitter> emitter);
    static void StopSound(engine::Ref<engine::SoundEmitter> emitter);

private:
    /// From 1, alive, to 0, stone.
    float Life() const { return engine::Math::InverseLerp(0, petrifyTime, petrifyCountdown); }
    void Petrify();
    void Recover();
    void Halt();
    void SetNoise(float speed, float strength);

    bool _forceDisablePathfinding = false;
};

/// Switches the state of some golems when the player walks in, or when a script asks.
class ChangeGolemState : public engine::Component {
public:
    std::vector<engine::Ref<Golem>> golems;
    std::string newState = "Follow";
    bool destroyOnComplete = true;

    static void Describe(engine::TypeBuilder<ChangeGolemState>& type);

    void OnTriggerEnter(engine::Collider& other);

    void TriggerStateChange() { TriggerStateChange(newState); }
    void TriggerStateChange(const std::string& newStateName);
};
