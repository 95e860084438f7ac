/*
 * State behaviours that write animator parameters as a state is entered, played or left. The
 * parameter names and values come from the described fields, and the writes go to the animator
 * that the callback is given. The exit-time trigger also keeps a flag between callbacks: its
 * update sets the flag and its exit clears it, so the two must stay a pair.
 */
#include "game/player/scene/AnimatorBehaviours.h"

#include "engine/animation/Animator.h"
#include "engine/math/Random.h"

using namespace engine;

void AnimatorExitTimeTrigger::Describe(TypeBuilder<AnimatorExitTimeTrigger>& type) {
    type.Base<StateBehaviour>();
    type.Field("exitTime", &AnimatorExitTimeTrigger::exitTime).Range(0, 1);
    type.Field("trigger", &AnimatorExitTimeTrigger::trigger);
}

void AnimatorExitTimeTrigger::OnStateUpdate(Animator& animator, const AnimatorStateInfo& state) {
    // The flag stops later updates from setting the trigger again after a transition has used it
    // up. The comparison is strict: with `exitTime` 1, a time of exactly 1 does not fire yet.
    if (_isTriggered || state.normalizedTime <= exitTime) return;
    animator.SetTrigger(trigger);
    _isTriggered = true;
}

void AnimatorExitTimeTrigger::OnStateExit(Animator& animator, const AnimatorStateInfo&) {
    // A trigger that no transition used up would otherwise stay set and could fire one from a
    // later state.
    animator.ResetTrigger(trigger);
    _isTriggered = false;
}

void AnimatorOnStateExitBool::Describe(TypeBuilder<AnimatorOnStateExitBool>& type) {
    type.Base<StateBehaviour>();
    type.Field("value", &AnimatorOnStateExitBool::value);
    type.Field("parameter", &AnimatorOnStateExitBool::parameter);
}

void AnimatorOnStateExitBool::OnStateExit(Animator& animator, const AnimatorStateInfo&) {
    animator.SetBool(parameter, value);
}

void AnimatorRandomIntBehaviour::Describe(TypeBuilder<AnimatorRandomIntBehaviour>& type) {
    type.Base<StateBehaviour>();
    type.Field("onStateEnter", &AnimatorRandomIntBehaviour::onStateEnter);
    type.Field("onStateExit", &AnimatorRandomIntBehaviour::onStateExit);
    type.Field("parameter", &AnimatorRandomIntBehaviour::parameter);
    // The upper limit leaves room for the + 1 in `Roll`, which would overflow at the largest int.
    type.Field("maxRandomNumber", &AnimatorRandomIntBehaviour::maxRandomNumber).Range(0, 1e9);
}

void AnimatorRandomIntBehaviour::OnStateEnter(Animator& animator, const AnimatorStateInfo&) {
    if (onStateEnter) Roll(animator);
}

void AnimatorRandomIntBehaviour::OnStateExit(Animator& animator, const AnimatorStateInfo&) {
    if (onStateExit) Roll(animator);
}

void AnimatorRandomIntBehaviour::Roll(Animator& animator) const {
    animator.SetInteger(parameter, Random::Global().RangeInt(0, maxRandomNumber + 1));
}
