#pragma once

#include "core/events/SafeAction.h"
#include "engine/scene/Component.h"

namespace VelmoraCore::Utility {

/// Gives plain classes a way into the frame loop: `Updater::FrameEvent += {this, &Save::Tick};`
/// Its scene object is made on first use and survives scene loads. If that is destroyed, the handlers go with it.
class Updater final : public engine::Component {
public:
    /// One event of whichever updater is current.
    class Event {
    public:
        constexpr explicit Event(SafeAction<> Updater::*member) : action(member) {}

        void Subscribe(Handler<> handler) const;
        void Unsubscribe(Handler<> handler) const;
        void operator+=(Handler<> handler) const { Subscribe(std::move(handler)); }
        void operator-=(Handler<> handler) const { Unsubscribe(std::move(handler)); }

    private:
        SafeAction<> Updater::*action;
    };

    static const Event GuiEvent, FrameEvent, FixedStepEvent, LateFrameEvent, QuitEvent;

    static engine::RoutineHandle RunRoutine(engine::Routine routine);
    static void EndRoutine(engine::RoutineHandle handle);

    void OnGui();
    void OnFrame();
    void OnFixedStep();
    void OnLateFrame();
    void OnApplicationQuit();

    static void Describe(engine::TypeBuilder<Updater>&) {}

private:
    static Updater& Instance();
    static void CreateInstance();

    static engine::Ref<Updater> _instance;

    SafeAction<> gui, frame, fixedStep, lateFrame, quit;
};

}  // namespace VelmoraCore::Utility
