/*
 * Keeps the list of enabled snap targets and finds what a snap meets among them. Targets join and
 * leave the list as they are switched on and off; `Judge` and `RefuseAll` walk it. `SnapStates`
 * gives its answer from the active state of a state machine.
 */
#include "game/player/SnapTarget.h"

#include <algorithm>

#include "engine/scripting/StateMachine.h"
#include "engine/types/TypeBuilder.h"

using namespace engine;

void SnapTarget::Describe(TypeBuilder<SnapTarget>&) {}

SnapTarget::Verdict SnapTarget::Judge() {
    Verdict best;
    for (const Ref<SnapTarget>& target : targets) {
        if (!target) continue;
        // Relies on the order None, Waits, Takes in the enum. A target that has already left its
        // state because of this snap still counts through `lastAnswer`.
        const Answer answer = std::max(target->Meets(), target->lastAnswer);
        // Strictly greater, so the first of equals stays: Waits, Takes, Takes yields the second
        // target.
        if (answer > best.answer) best = {answer, target};
    }
    return best;
}

void SnapTarget::RefuseAll() {
    // A refusal may switch things on or off, and so change the list.
    const std::vector<Ref<SnapTarget>> waiting = targets;
    for (const Ref<SnapTarget>& target : waiting) {
        // Asks afresh and leaves `lastAnswer` out, so a target that has stopped waiting does not
        // refuse.
        if (target && target->Meets() == Answer::Waits) target->Refuse();
    }
}

void SnapTarget::OnEnable() { targets.push_back(this); }

void SnapTarget::OnDisable() { std::erase(targets, Ref<SnapTarget>(this)); }

Vector3 SnapTarget::Aim() const { return GetTransform().Position(); }

void SnapStates::Describe(TypeBuilder<SnapStates>& type) {
    type.Base<SnapTarget>();
    type.Field("takesIn", &SnapStates::takesIn);
    type.Field("aim", &SnapStates::aim);
}

void SnapStates::OnStart() { machine = GetComponent<StateMachine>(); }

Vector3 SnapStates::Aim() const { return aim ? aim->Position() : SnapTarget::Aim(); }

SnapTarget::Answer SnapStates::Meets() const {
    if (!machine) return Answer::None;
    // The name must match an entry exactly. This kind of target never answers `Waits`.
    return std::ranges::find(takesIn, machine->ActiveStateName()) != takesIn.end() ? Answer::Takes : Answer::None;
}
