/*
 * Connects a component's public controls to `Lifecycle`, which decides whether it runs, and to
 * `Scheduler`, which holds its routines and delayed calls.
 */
#include "engine/scene/Component.h"

#include "engine/platform/Log.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/World.h"

namespace engine {

void Component::Describe(TypeBuilder<Component>& type) {
    type.Base<Object>();
    type.Property("enabled", &Component::IsEnabled, &Component::SetEnabled);
}

const std::string& Component::Name() const { return owningObject->Name(); }

void Component::LogFailure() const { World::LogCurrentException(this); }

void Component::SetEnabled(bool enabled) {
    // Before creation only the flag changes: `UpdateActivity` would otherwise send `OnCreate`
    // early. It reads the flag once the object becomes active.
    if (std::exchange(lifecycle.enabled, enabled) != enabled && lifecycle.created) Lifecycle::UpdateActivity(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (lifecycle.dying) return {};
    if (!Owner().IsActive()) {
        Log::Error("{} on {}: a routine cannot start on an inactive object", GetType().Name(), Owner().Path());
        return {};
    }
    // Set by the first routine or delayed call and not cleared afterwards; until then the stop
    // functions need not ask `Scheduler`.
    lifecycle.hasRoutines = true;
    return Scheduler::Start(*this, std::move(routine));
}

RoutineHandle Component::CallLater(float seconds, std::function<void()> call) {
    // An inactive object is accepted here, unlike in `StartRoutine`, and `RunChanges` cancels no
    // delayed calls on deactivation.
    if (lifecycle.dying) return {};
    lifecycle.hasRoutines = true;
    return Scheduler::CallLater(*this, seconds, std::move(call));
}

void Component::StopRoutine(RoutineHandle routine) { Scheduler::Stop(routine); }

void Component::StopAllRoutines() {
    if (lifecycle.hasRoutines) Scheduler::StopAll(*this, Scheduler::Work::Routines);
}

void Component::CancelDelayedCalls() {
    if (lifecycle.hasRoutines) Scheduler::StopAll(*this, Scheduler::Work::DelayedCalls);
}

}  // namespace engine
