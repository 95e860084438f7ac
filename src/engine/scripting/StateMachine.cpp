/*
 * Runs a machine whose states hold actions and whose events lead from state to state. Frames,
 * triggers and events all go through `Run`, which does the work first and then makes the
 * transitions it asked for. An event only records its target in `next`; `Switch` leaves the old
 * state and enters the new one. This way a state is not replaced while one of its actions is still
 * in a call.
 */
#include "engine/scripting/StateMachine.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/scene/World.h"
#include "engine/types/Data.h"

namespace engine {
namespace {

/// More than this in one go can only be a loop in the script.
constexpr int MaxTransitionsAtOnce = 100;

// The enabled machines, which `Broadcast` reaches.
std::vector<Ref<StateMachine>> running;

}  // namespace

void Describe(TypeBuilder<StateAction::Contact>& type) {
    using enum StateAction::Contact;
    type.Values({{"Enter", Enter}, {"Stay", Stay}, {"Exit", Exit}});
}

void StateAction::Describe(TypeBuilder<StateAction>&) {}
SceneObject& StateAction::Owner() const { return machine->Owner(); }
void StateAction::SendEvent(std::string_view event) const { machine->SendEvent(event); }

void StateMachine::State::Describe(TypeBuilder<State>& type) {
    type.Field("name", &State::name);
    type.Field("do", &State::calls);
    type.Field("actions", &State::actions);
    type.Field("inTurn", &State::inTurn);
    type.Field("on", &State::on);
}

void StateMachine::Describe(TypeBuilder<StateMachine>& type) {
    type.Field("states", &StateMachine::states);
    type.Field("on", &StateMachine::on);
    type.Property("state", &StateMachine::ActiveStateName);
    type.Method("SendEvent", &StateMachine::SendEvent);
    type.Method("Broadcast", &StateMachine::Broadcast);
    type.ReadWith<Read>();
}

// States are written by name and keep their order, and an instance may add to those of its prefab.
void StateMachine::Read(const Data& data, StateMachine& machine) {
    data.ReadFields(machine, {"states"});
    const auto states = data.Find("states");
    for (const Data& state : states ? states->Members() : std::vector<Data>()) {
        if (machine.IndexOf(state.Key()) == None) machine.states.emplace_back().name = state.Key();
        state.Read(machine.states[machine.IndexOf(state.Key())]);
    }
}

// Checks the targets once all states are there, since a transition may lead to a state listed
// later. Null actions are dropped because the loops over actions dereference each one.
void StateMachine::OnAfterRead() {
    const auto check = [&](const Transitions& transitions) {
        for (const auto& [event, target] : transitions) {
            if (IndexOf(target) == None) throw DataError(fmt::format("\"{}\" leads to no state \"{}\"", event, target));
        }
    };
    check(on);
    for (State& state : states) {
        check(state.on);
        std::erase(state.actions, nullptr);
    }
}

int StateMachine::IndexOf(std::string_view stateName) const {
    const auto found = std::find_if(states.begin(), states.end(), [&](const State& s) { return s.name == stateName; });
    return found == states.end() ? None : static_cast<int>(found - states.begin());
}

// Returns a reference, so the empty name needs storage that outlives the call.
const std::string& StateMachine::ActiveStateName() const {
    static const std::string nothing;
    return current == None ? nothing : states[current].name;
}

void StateMachine::OnEnable() { running.push_back(this); }

void StateMachine::OnDisable() {
    std::erase(running, this);
    // Drops a pending transition, or a `Run` still in progress would enter a state on a disabled
    // machine.
    next = None;
    Leave();
}

// Enters the first state on whichever comes first: a frame, an event or a trigger. As disabling
// leaves the state, a machine that is enabled again starts over.
void StateMachine::EnsureStarted() {
    if (current == None && !busy && !states.empty() && IsActiveAndEnabled()) Run([&] { next = 0; });
}

void StateMachine::Broadcast(std::string_view event) {
    // Goes through a copy, because an event may enable or disable machines and so change the list.
    // A machine may also be gone by its turn.
    for (const Ref<StateMachine>& machine : std::vector(running)) {
        if (machine) machine->SendEvent(event);
    }
}

void StateMachine::SendEvent(std::string_view event) {
    EnsureStarted();
    if (current == None || Interrupted()) return;
    // The state's own transitions come before those of the whole machine. An event found in
    // neither is ignored.
    for (const Transitions* transitions : {&states[current].on, &on}) {
        const auto found = transitions->find(event);
        if (found != transitions->end()) return Run([&] { next = IndexOf(found->second); });
    }
}

void StateMachine::OnFrame() {
    // The frame that starts the machine only enters actions; their `OnFrame` begins with the next
    // one.
    if (current == None) return EnsureStarted();
    Run([&] { ForEachBusyAction([](StateAction& action) { action.OnFrame(); }); });
}

void StateMachine::PassOnTrigger(StateAction::Contact contact, Collider& other) {
    EnsureStarted();
    if (current != None)
        Run([&] { ForEachBusyAction([&](StateAction& action) { action.OnContact(contact, other); }); });
}

// Only the outermost call makes transitions. A nested one, such as an action sending an event,
// just does its work and leaves `next` to the outer call. Outside of any run, the transition is
// complete before `SendEvent` returns.
template <class Work> void StateMachine::Run(Work work) {
    if (busy) return work();
    busy = true;
    // An exception is logged and goes no further, so `busy` is reset and a transition asked for
    // before the throw still happens.
    World::Guarded(this, work);
    for (int count = 0; next != None && count < MaxTransitionsAtOnce; ++count) World::Guarded(this, [&] { Switch(); });
    // Past the limit the pending transition is dropped, and the machine stays in the state it
    // reached last.
    if (std::exchange(next, None) != None) Log::Error("the state machine on {} never settles", Owner().Path());
    busy = false;
}

template <class Visit> void StateMachine::ForEachBusyAction(Visit visit) {
    for (const auto& action : states[current].actions) {
        if (action->entered && !action->finished && !Interrupted()) visit(*action);
    }
    // Actions that finished in this pass may let the next ones in turn start within the same
    // frame.
    EnterDueActions();
}

// Enters what has not been entered yet. In turn, an action waits for all before it: with a `Wait`
// and then a `Call`, the `Call` is entered on the frame the `Wait` finishes, and "FINISHED"
// follows at once.
void StateMachine::EnterDueActions() {
    // An action may have disabled the machine during its call, which leaves the state.
    if (current == None) return;
    State& state = states[current];
    bool allFinished = true;
    for (const auto& action : state.actions) {
        if (Interrupted() || (state.inTurn && !allFinished)) return;
        // Marked before the call, so an `OnEnter` that throws is not repeated but still gets its
        // `OnExit`.
        if (!std::exchange(action->entered, true)) action->OnEnter();
        allFinished &= action->finished;
    }
    // A state without actions waits for its events, "FINISHED" among them.
    if (allFinished && !state.actions.empty() && !std::exchange(reportedFinished, true)) SendEvent("FINISHED");
}

// A transition to the present state is a full one: its actions are left and entered again.
void StateMachine::Switch() {
    const int target = std::exchange(next, None);
    Leave();
    current = target;
    // Lets "FINISHED" be sent once for each time a state is entered.
    reportedFinished = false;
    for (const auto& action : states[current].actions) {
        // `Owner` and `SendEvent` of an action go through this pointer, so it is set before any
        // action is entered.
        action->machine = this;
        action->finished = false;
    }
    // If this throws, the actions are still entered, on the next frame or trigger.
    states[current].calls.Invoke();
    EnterDueActions();
}

void StateMachine::Leave() {
    if (current == None) return;
    // The state is cleared before the exits run, so an event that `OnExit` sends during a switch
    // is dropped and cannot redirect it.
    for (const auto& action : states[std::exchange(current, None)].actions) {
        // Only actions that were entered are exited, and one that throws does not keep the others
        // from it.
        if (std::exchange(action->entered, false)) World::Guarded(this, [&] { action->OnExit(); });
    }
}

}  // namespace engine
