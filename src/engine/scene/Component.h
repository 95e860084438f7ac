#pragma once

#include <functional>

#include "engine/scene/Routine.h"
#include "engine/types/Type.h"

namespace engine {

class Camera;
class Collider;
class Component;
class SceneObject;
class Transform;

enum class Callback {
    // Sent to every running component in creation order; see `World::Broadcast`.
    FixedStep,
    Frame,
    Animate,
    LateFrame,
    BeforeRender,
    AfterRender,
    DrawGizmos,
    Gui,
    ApplicationPause,
    ApplicationQuit,
    // Sent to one component or one object.
    Create,
    Enable,
    Start,
    Disable,
    Destroy,
    TriggerEnter,
    TriggerStay,
    TriggerExit,
    AnimatorMove,
    Count
};

/// The callbacks that `World::Broadcast` sends, which come first in `Callback`.
constexpr std::size_t BroadcastCount = static_cast<std::size_t>(Callback::Create);

/// One component type's callbacks; null where it has none.
using CallbackTable = std::array<void (*)(Component&, void* argument), static_cast<std::size_t>(Callback::Count)>;

/// One component that gets a broadcast callback, and where its transform keeps its pose: nearly every callback goes
/// on to that, and a large scene's components and poses do not all stay in the cache, so the loop asks for both ahead.
struct Listener {
    Component* component;
    const void* pose;
};

/// Sends one broadcast callback to the listeners from `list[begin]` to before `list[end]`, all of one type, skipping
/// those that are not running or, if `needsStart`, not started. The list is read afresh at each step, since a callback
/// may add to it.
using RunCall = void (*)(const std::vector<Listener>& list, std::size_t begin, std::size_t end, bool needsStart,
                         void* argument);

/// What a component type answers to: one call at a time, and runs of broadcast calls with the loop inlined.
struct ComponentCallbacks {
    CallbackTable single;
    std::array<RunCall, BroadcastCount> runs;
};

/// A piece of behaviour on a scene object.
///
/// A component gets a callback by declaring it, public and with the signature below; it is never called for the
/// others. Constructors only set defaults: a scene that fails to load is thrown away before `OnCreate`.
class Component : public Object {
public:
    using RootType = Component;

    static void Describe(TypeBuilder<Component>& type);

    /// Once, when its object is first active, even if the component is disabled. Its fields have been read.
    void OnCreate() {}
    void OnEnable() {}
    /// Once, before the first step or frame in which it runs.
    void OnStart() {}
    void OnFixedStep() {}
    void OnFrame() {}
    /// For animators: after the routines and before `OnLateFrame`.
    void OnAnimate() {}
    /// The animator on this object has worked out its root motion, and leaves it to this component.
    void OnAnimatorMove() {}
    void OnLateFrame() {}
    /// After every `OnLateFrame`, whether or not the frame is drawn.
    void OnBeforeRender() {}
    void OnAfterRender(Camera&) {}
    /// The dev build's gizmo pass.
    void OnDrawGizmos() {}
    void OnGui() {}
    /// Trigger callbacks reach disabled components too, as long as their object is active.
    void OnTriggerEnter(Collider&) {}
    void OnTriggerStay(Collider&) {}
    void OnTriggerExit(Collider&) {}
    void OnApplicationPause(bool) {}
    void OnApplicationQuit() {}
    void OnDisable() {}
    /// Only if `OnCreate` was due. Everything that is destroyed with it can still be reached.
    void OnDestroy() {}

    /// The name of its object.
    const std::string& Name() const override;
    SceneObject& Owner() const { return *owningObject; }
    Transform& GetTransform() const;

    bool IsEnabled() const { return lifecycle.enabled; }
    void SetEnabled(bool enabled);
    /// Between `OnEnable` and `OnDisable`: enabled, on an active object.
    bool IsActiveAndEnabled() const { return lifecycle.running; }

    // As on `SceneObject`; defined in SceneObject.h.
    template <class T> Ref<T> GetComponent() const;
    template <class T> Ref<T> GetComponentInChildren(bool includeInactive = false) const;
    template <class T> Ref<T> GetComponentInParent() const;

    /// Runs `routine` up to its first wait, and on from there each frame. It ends when the component is destroyed
    /// or its object deactivated, but not when the component is disabled.
    RoutineHandle StartRoutine(Routine routine);
    /// Calls `call` after that much game time, unless the component is destroyed first.
    RoutineHandle CallLater(float seconds, std::function<void()> call);
    /// Stops a routine or cancels a delayed call.
    void StopRoutine(RoutineHandle routine);
    void StopAllRoutines();
    void CancelDelayedCalls();

    bool Has(Callback callback) const { return lifecycle.callbacks->single[static_cast<std::size_t>(callback)]; }

    /// The callbacks that `T` declares, for its `Type`.
    template <class T> static const void* HostData();

private:
    friend class SceneObject;
    friend class Lifecycle;

    /// What one declared callback is called through.
    struct Slot {
        Callback sent;
        CallbackTable::value_type single;
        RunCall run;  ///< Only for the broadcast callbacks.
    };

    template <auto Declared, auto Default, class T, class... Argument>
    static constexpr CallbackTable::value_type Entry();
    template <auto Declared, auto Default, class T, class... Argument> static constexpr RunCall RunEntry();
    template <Callback Sent, auto Declared, auto Default, class T, class... Argument> static constexpr Slot SlotOf();

    static constexpr ComponentCallbacks Tabled(std::initializer_list<Slot> slots) {
        ComponentCallbacks table{};
        for (const Slot& slot : slots) {
            const auto index = static_cast<std::size_t>(slot.sent);
            table.single[index] = slot.single;
            if (index < BroadcastCount) table.runs[index] = slot.run;
        }
        return table;
    }

    bool IsDue(bool needsStart) const { return lifecycle.running && (lifecycle.started || !needsStart); }
    /// Logs the exception being handled, naming this component.
    void LogFailure() const;

    SceneObject* owningObject = nullptr;
    struct {
        const ComponentCallbacks* callbacks = nullptr;
        bool enabled = true, created = false, running = false, started = false, dying = false;
        bool creating = false, hasRoutines = false;
    } lifecycle;
};

template <auto Declared, auto Default, class T, class... Argument>
constexpr CallbackTable::value_type Component::Entry() {
    if constexpr (std::is_same_v<decltype(Declared), decltype(Default)>) {
        return nullptr;
    } else {
        return [](Component& component, [[maybe_unused]] void* argument) {
            (static_cast<T&>(component).*Declared)(*static_cast<Argument*>(argument)...);
        };
    }
}

template <auto Declared, auto Default, class T, class... Argument> constexpr RunCall Component::RunEntry() {
    if constexpr (std::is_same_v<decltype(Declared), decltype(Default)>) {
        return nullptr;
    } else {
        return [](const std::vector<Listener>& list, std::size_t begin, std::size_t end, bool needsStart,
                  [[maybe_unused]] void* argument) {
            constexpr std::size_t Lookahead = 24;
            for (std::size_t i = begin; i < end; ++i) {
                if (i + Lookahead < end) {
                    __builtin_prefetch(list[i + Lookahead].component);
                    __builtin_prefetch(list[i + Lookahead].pose, 1);
                }
                T& component = *static_cast<T*>(list[i].component);
                if (!component.IsDue(needsStart)) continue;
                try {
                    (component.*Declared)(*static_cast<Argument*>(argument)...);
                } catch (...) {
                    component.LogFailure();
                }
            }
        };
    }
}

template <Callback Sent, auto Declared, auto Default, class T, class... Argument>
constexpr Component::Slot Component::SlotOf() {
    if constexpr (static_cast<std::size_t>(Sent) < BroadcastCount) {
        return {Sent, Entry<Declared, Default, T, Argument...>(), RunEntry<Declared, Default, T, Argument...>()};
    } else {
        return {Sent, Entry<Declared, Default, T, Argument...>(), nullptr};
    }
}

template <class T> const void* Component::HostData() {
    static constexpr ComponentCallbacks table = Tabled({
        SlotOf<Callback::FixedStep, &T::OnFixedStep, &Component::OnFixedStep, T>(),
        SlotOf<Callback::Frame, &T::OnFrame, &Component::OnFrame, T>(),
        SlotOf<Callback::Animate, &T::OnAnimate, &Component::OnAnimate, T>(),
        SlotOf<Callback::LateFrame, &T::OnLateFrame, &Component::OnLateFrame, T>(),
        SlotOf<Callback::BeforeRender, &T::OnBeforeRender, &Component::OnBeforeRender, T>(),
        SlotOf<Callback::AfterRender, &T::OnAfterRender, &Component::OnAfterRender, T, Camera>(),
        SlotOf<Callback::DrawGizmos, &T::OnDrawGizmos, &Component::OnDrawGizmos, T>(),
        SlotOf<Callback::Gui, &T::OnGui, &Component::OnGui, T>(),
        SlotOf<Callback::ApplicationPause, &T::OnApplicationPause, &Component::OnApplicationPause, T, bool>(),
        SlotOf<Callback::ApplicationQuit, &T::OnApplicationQuit, &Component::OnApplicationQuit, T>(),
        SlotOf<Callback::Create, &T::OnCreate, &Component::OnCreate, T>(),
        SlotOf<Callback::Enable, &T::OnEnable, &Component::OnEnable, T>(),
        SlotOf<Callback::Start, &T::OnStart, &Component::OnStart, T>(),
        SlotOf<Callback::Disable, &T::OnDisable, &Component::OnDisable, T>(),
        SlotOf<Callback::Destroy, &T::OnDestroy, &Component::OnDestroy, T>(),
        SlotOf<Callback::TriggerEnter, &T::OnTriggerEnter, &Component::OnTriggerEnter, T, Collider>(),
        SlotOf<Callback::TriggerStay, &T::OnTriggerStay, &Component::OnTriggerStay, T, Collider>(),
        SlotOf<Callback::TriggerExit, &T::OnTriggerExit, &Component::OnTriggerExit, T, Collider>(),
        SlotOf<Callback::AnimatorMove, &T::OnAnimatorMove, &Component::OnAnimatorMove, T>(),
    });
    return &table;
}

}  // namespace engine
