#pragma once

#include "engine/animation/AnimatorId.h"
#include "engine/types/Object.h"

namespace engine {

class Animator;

struct AnimatorStateInfo {
    AnimatorId name;
    int layer = 0;
    /// Passes through the state's clip: 2.5 is half-way through the third. It runs on past 1 even without a loop.
    float normalizedTime = 0;
    float length = 0;  ///< Seconds of one pass at normal speed.

    bool IsName(AnimatorId wanted) const { return name == wanted; }
};

/// Code attached to a state of an animator graph. Each animator has its own copy, made of the described fields.
/// A derived type says `type.Base<StateBehaviour>()` in its `Describe`, and is registered.
/// In data: "behaviours": [{ "type": "AnimatorOnStateExitBool", "parameter": "Open", "value": false }].
class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;

    static void Describe(TypeBuilder<StateBehaviour>&) {}

    /// When the blend into the state begins.
    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&) {}
    /// Each frame in which the state plays, once its time has advanced.
    virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&) {}
    /// When the blend out of the state has ended.
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&) {}
};

}  // namespace engine
