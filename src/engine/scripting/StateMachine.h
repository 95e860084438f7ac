#pragma once

#include "engine/scene/Binding.h"
#include "engine/scripting/StateAction.h"

namespace engine {

/// A scene's script: named states that hold actions, and transitions on named events.
/// It starts in its first state, and again each time it is enabled. While disabled it ignores events.
///
///     "states": {
///       "Shut": { "actions": [{ "type": "OnTrigger", "event": "NEAR" }], "on": { "NEAR": "Open" } },
///       "Open": { "do": ["#Gate.Open"], "actions": [{ "type": "Wait", "seconds": 3 }], "on": { "FINISHED": "Shut" } }
///     },
///     "on": { "RESET": "Shut" }      (from any state)
class StateMachine : public Component {
public:
    static void Describe(TypeBuilder<StateMachine>& type);

    /// Sends an event to every running machine.
    static void Broadcast(std::string_view event);

    /// An event that neither the present state nor the machine has a transition for is dropped.
    void SendEvent(std::string_view event);
    /// Empty while it is not running.
    const std::string& ActiveStateName() const;

    void OnAfterRead();
    void OnEnable();
    void OnStart() { EnsureStarted(); }
    void OnFrame();
    void OnTriggerEnter(Collider& other) { PassOnTrigger(StateAction::Contact::Enter, other); }
    void OnTriggerStay(Collider& other) { PassOnTrigger(StateAction::Contact::Stay, other); }
    void OnTriggerExit(Collider& other) { PassOnTrigger(StateAction::Contact::Exit, other); }
    void OnDisable();

private:
    static constexpr int None = -1;

    /// The state that each event leads to.
    using Transitions = std::map<std::string, std::string, std::less<>>;

    struct State {
        std::string name;
        BoundEvent calls;  ///< Made on entry, ahead of the actions.
        std::vector<std::unique_ptr<StateAction>> actions;
        bool inTurn = false;  ///< Each action waits for the one before it to finish.
        Transitions on;

        static void Describe(TypeBuilder<State>& type);
    };

    static void Read(const Data& data, StateMachine& machine);

    int IndexOf(std::string_view stateName) const;
    void EnsureStarted();
    void PassOnTrigger(StateAction::Contact contact, Collider& other);

    /// Runs `work` and then the transitions that it has asked for.
    template <class Work> void Run(Work work);
    template <class Visit> void ForEachBusyAction(Visit visit);
    void EnterDueActions();
    void Switch();
    void Leave();
    bool Interrupted() const { return next != None || !IsActiveAndEnabled(); }

    std::vector<State> states;
    Transitions on;

    int current = None, next = None;
    bool busy = false;
    bool reportedFinished = false;
};

}  // namespace engine
