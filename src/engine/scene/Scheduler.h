#pragma once

#include "engine/scene/Component.h"

/// Runs the components' routines and delayed calls, in the order they were started.
namespace engine::Scheduler {

enum class Work { Routines, DelayedCalls };

RoutineHandle Start(Component& owner, Routine routine);
RoutineHandle CallLater(Component& owner, float seconds, std::function<void()> call);

void Stop(RoutineHandle handle);
void StopAll(const Component& owner, Work work);

void RunDue();
/// Frees what has ended. Must not be called from inside a routine.
void DropFinished();

}  // namespace engine::Scheduler
