#pragma once

#include "engine/animation/StateBehaviour.h"
#include "engine/scene/Binding.h"

namespace engine {

/// Makes bound calls as its state is entered and left. A graph in a file of its own can reach only assets and statics.
class StateCalls : public StateBehaviour {
public:
    BoundEvent onEnter, onExit;

    static void Describe(TypeBuilder<StateCalls>& type) {
        type.Base<StateBehaviour>();
        type.Field("onEnter", &StateCalls::onEnter);
        type.Field("onExit", &StateCalls::onExit);
    }

    void OnStateEnter(Animator&, const AnimatorStateInfo&) override { onEnter.Invoke(); }
    void OnStateExit(Animator&, const AnimatorStateInfo&) override { onExit.Invoke(); }
};

}  // namespace engine
