#pragma once

#include <string_view>

#include "engine/types/Object.h"

namespace engine {

class Collider;
class SceneObject;
class StateMachine;

/// One thing that a state of a `StateMachine` does. Derive from it, describe the fields and register the type;
/// data then names it by "type". Its `Describe` must say `type.Base<StateAction>()`.
class StateAction {
public:
    enum class Contact { Enter, Stay, Exit };

    virtual ~StateAction() = default;

    static void Describe(TypeBuilder<StateAction>& type);

    virtual void OnEnter() {}
    /// Each frame until it finishes or the state is left.
    virtual void OnFrame() {}
    /// A trigger callback of the machine's object.
    virtual void OnContact(Contact, Collider&) {}
    virtual void OnExit() {}

protected:
    SceneObject& Owner() const;

    /// Sends an event to its own machine. A transition follows as soon as the present call returns.
    void SendEvent(std::string_view event) const;
    /// Once every action of a state has finished, the machine gets "FINISHED".
    void Finish() { finished = true; }

private:
    friend class StateMachine;

    StateMachine* machine = nullptr;  ///< It owns this action.
    bool entered = false, finished = false;
};

void Describe(TypeBuilder<StateAction::Contact>& type);

}  // namespace engine
