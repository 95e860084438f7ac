#pragma once

#include <string>

#include "engine/animation/StateBehaviour.h"

/// Fires a trigger once in each visit, when its state has played this far.
class AnimatorExitTimeTrigger : public engine::StateBehaviour {
public:
    float exitTime = 1;
    std::string trigger = "myTrigger";

    static void Describe(engine::TypeBuilder<AnimatorExitTimeTrigger>& type);

    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&) override;

private:
    bool _isTriggered = false;
};

/// Sets a bool when its state is left.
class AnimatorOnStateExitBool : public engine::StateBehaviour {
public:
    bool value = false;
    std::string parameter;

    static void Describe(engine::TypeBuilder<AnimatorOnStateExitBool>& type);

    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&) override;
};

/// Rolls an integer, from zero up to and including the maximum, when its state is entered or left.
class AnimatorRandomIntBehaviour : public engine::StateBehaviour {
public:
    bool onStateEnter = false, onStateExit = false;
    std::string parameter;
    int maxRandomNumber = 1;

    static void Describe(engine::TypeBuilder<AnimatorRandomIntBehaviour>& type);

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&) override;

private:
    void Roll(engine::Animator& animator) const;
};
