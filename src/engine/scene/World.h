#pragma once

#include "engine/scene/Component.h"

/// The steps of a frame that concern every component. For the loop and the engine's services, not for the game.
namespace engine::World {

/// Calls `OnStart` of the running components that have not had it.
void StartNewComponents();
/// Calls every running component that has `callback`, in creation order.
void Broadcast(Callback callback, void* argument = nullptr);
void RunRoutines();
void FinishDestruction();

/// Logs the exception being handled, with the type and path of `culprit` if there is one.
void LogCurrentException(const Object* culprit);

/// Runs `work`, and logs what it throws. False if it threw.
template <class Work> bool Guarded(const Object* culprit, Work&& work) {
    try {
        work();
        return true;
    } catch (...) {
        LogCurrentException(culprit);
        return false;
    }
}

}  // namespace engine::World
