/*
 * Passes the frame callbacks on to five `SafeAction` members of one component, which is created on
 * first use. The static events hold only a member pointer, so each subscription finds the current
 * updater and lands in that instance's own list.
 */
#include "core/events/Updater.h"

#include "engine/scene/SceneObject.h"

using namespace engine;

namespace VelmoraCore::Utility {

constinit const Updater::Event Updater::GuiEvent(&Updater::gui);
constinit const Updater::Event Updater::FrameEvent(&Updater::frame);
constinit const Updater::Event Updater::FixedStepEvent(&Updater::fixedStep);
constinit const Updater::Event Updater::LateFrameEvent(&Updater::lateFrame);
constinit const Updater::Event Updater::QuitEvent(&Updater::quit);

Ref<Updater> Updater::_instance;

void Updater::Event::Subscribe(Handler<> handler) const { Instance().*action += std::move(handler); }
void Updater::Event::Unsubscribe(Handler<> handler) const { Instance().*action -= std::move(handler); }

RoutineHandle Updater::RunRoutine(Routine routine) { return Instance().StartRoutine(std::move(routine)); }
void Updater::EndRoutine(RoutineHandle handle) { Instance().StopRoutine(handle); }

void Updater::OnGui() { gui.Invoke(); }
void Updater::OnFrame() { frame.Invoke(); }
void Updater::OnFixedStep() { fixedStep.Invoke(); }
void Updater::OnLateFrame() { lateFrame.Invoke(); }
void Updater::OnApplicationQuit() { quit.Invoke(); }

// Unsubscribing and ending a routine come through here too, so even they create an updater when
// there is none.
Updater& Updater::Instance() {
    if (!_instance) CreateInstance();
    return *_instance;
}

void Updater::CreateInstance() {
    SceneObject& object = SceneObject::Create("Updater");
    // Otherwise a scene load would destroy the object, and the subscribed handlers with it.
    KeepAcrossScenes(object);
    _instance = object.AddComponent<Updater>();
}

}  // namespace VelmoraCore::Utility
