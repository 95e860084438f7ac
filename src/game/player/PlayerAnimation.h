#pragma once

#include "engine/animation/AnimatorId.h"
#include "engine/animation/StateBehaviour.h"
#include "engine/scene/SceneObject.h"
#include "game/player/PlayerAssets.h"

/// Sits beside the player's animator. It hears which state that is in, and takes its root motion for the controller.
class PlayerAnimationStateSetter : public engine::Component {
public:
    engine::Ref<Refactor::PlayerAnimationState> playerAnimationState;
    engine::Ref<Refactor::Vector3Variable> rootMotionVelocity;

    static void Describe(engine::TypeBuilder<PlayerAnimationStateSetter>& type);

    void OnCreate();
    void OnAnimatorMove();

    void SetAnimationState(Refactor::AnimState animState) { playerAnimationState->animState = animState; }
    bool HasRootMotion() const { return hasRootMotion; }

private:
    engine::Ref<engine::Animator> animator;
    bool hasRootMotion = false;
};

/// Reports an animator state to the `PlayerAnimationStateSetter`.
class PlayerAnimationStateBehaviour : public engine::StateBehaviour {
public:
    Refactor::AnimState animState = Refactor::AnimState::Idle;
    bool setStateOnEnter = false, setStateOnExit = false;

    static void Describe(engine::TypeBuilder<PlayerAnimationStateBehaviour>& type);

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&) override;

private:
    void Report(engine::Animator& animator);

    engine::Ref<PlayerAnimationStateSetter> animationStateSetter;
};

/// Writes the parameters of the player's animator from the shared assets.
class PlayerAnimation : public engine::Component {
public:
    engine::Ref<Refactor::FloatVariable> playerMoveMagnitude, playerRotationAngle;
    engine::Ref<Refactor::BoolVariable> playerFlying, singing;
    engine::Ref<Refactor::PlayerVariables> playerVariables;
    engine::Ref<Refactor::PlayerState> playerStates;
    bool singAnimationEnabled = true;
    engine::Ref<engine::Animator> animator;
    engine::Ref<Refactor::PlayerAnimationState> playerAnimationState;        ///< What the animator is in.
    engine::Ref<Refactor::PlayerAnimationState> targetPlayerAnimationState;  ///< What it is asked for.
    engine::Ref<Refactor::PlayerJumpVariables> playerJumpVariables;

    static void Describe(engine::TypeBuilder<PlayerAnimation>& type);

    void OnCreate();
    void OnFrame();

    void SetTrigger(engine::AnimatorId parameter);
    void SetBool(engine::AnimatorId parameter, bool value);
    void SetLayerWeight(int index, float weight);
    void SetTriggerPowerA();
    /// Fires the trigger that ends a jump, or with `reset` takes it back.
    void CancelJump(bool reset);

    // The root motion of the animator's latest step.
    bool HasRootMotion() const { return hasRootMotion; }
    engine::Vector3 Velocity() const { return velocity; }

private:
    void SetState();
    void SetMoveSpeed();
    void SetMomentumY();
    void SetTurn();
    void SetFlying();
    void SetSinging();

    engine::Ref<PlayerAnimationStateSetter> animationStateSetter;
    engine::Vector3 velocity;
    bool hasRootMotion = false;
    int m_singLayerIndex = 0;
    float m_singLayerLerp = 0;
};
