/*
 * Takes objects and components from creation through activation to deletion, and sends them their
 * callbacks. New objects are dormant until `Commit` enlists them for broadcasts and spreads
 * activity down their tree; `Wake` does the same for a component added to an object already in the
 * scene. Activity changes pass through a shared stack, so that every affected component is created
 * before the first is enabled. Destruction runs the callbacks and expires references at once, but
 * the memory stays until `FreeDestroyed`, so raw pointers held by loops further up the call stack
 * remain valid.
 */
#include "engine/scene/Lifecycle.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/platform/Application.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Stands in where callbacks are withheld, because the table pointer is followed without a null
// check.
constexpr ComponentCallbacks NoCallbacks{};

/// Those that get one broadcast callback, in creation order, cut into runs of one type, so that each run is one
/// call with the callback's loop inlined.
struct Listeners {
    struct Run {
        std::size_t begin;  ///< It ends where the next one begins.
        RunCall call;
    };

    std::vector<Listener> entries;
    std::vector<Run> runs;

    void Add(Listener listener, RunCall call) {
        // Must come before the push, while `size()` is still the index the new entry will get.
        Extend(entries.size(), call);
        entries.push_back(listener);
    }

    /// Counts `entries[index]`, whose callback is `call`, into the runs.
    void Extend(std::size_t index, RunCall call) {
        // Types A, A, B, A give runs that begin at 0, 2 and 3: creation order matters more than
        // having one run for each type.
        if (runs.empty() || runs.back().call != call) runs.push_back({index, call});
    }
};

std::vector<Transform*> roots;
std::array<Listeners, BroadcastCount> listeners;
// Holds `Ref`s because a component may be destroyed before its start is due. One that is switched
// off and on again may be listed twice.
std::vector<Ref<Component>> unstarted;

/// Components whose object has just been switched. A callback may switch another, so this is used as a stack.
std::vector<Component*> changes;

// Retired but not yet deleted; the listener lists may still point at these.
std::vector<Component*> deadComponents;
std::vector<SceneObject*> deadObjects;

}  // namespace

std::vector<Transform*>& Lifecycle::Roots() { return roots; }

// The new object is linked to its parent only. A root joins no list of siblings until `Commit`, so
// a discarded one was never visible in the scene.
SceneObject& Lifecycle::CreateDormant(std::string name, SceneObject* dormantParent) {
    ++turnover;
    auto& object = *new SceneObject(std::move(name));
    object.transform.lifecycle.callbacks = &NoCallbacks;
    if (dormantParent) {
        object.transform.parent = &dormantParent->transform;
        dormantParent->transform.children.push_back(&object.transform);
    }
    return object;
}

Component& Lifecycle::Attach(SceneObject& object, const Type& type) {
    const auto* callbacks = static_cast<const ComponentCallbacks*>(type.GetTraits().hostData);
    if (!callbacks || &type == &TypeOf<Transform>()) throw ArgumentError(type.Name() + " cannot be added to an object");
    if (object.dying) throw MissingObjectError("a component was added to an object that is being destroyed");

    auto& component = *static_cast<Component*>(type.Create());
    ++turnover;
    component.owningObject = &object;
    // Outside play, components from modules other than "Engine" get the empty table, so they exist
    // and hold data but receive no callbacks.
    component.lifecycle.callbacks =
        Application::IsPlaying() || type.ModuleName() == "Engine" ? callbacks : &NoCallbacks;
    object.components.push_back(&component);
    return component;
}

void Lifecycle::AddRequiredComponents(SceneObject& object, const Type& type) {
    for (const Type* declaring = &type; declaring; declaring = declaring->Base()) {
        for (const Type* required : declaring->Described().requiredComponents) {
            // Checked afresh for each requirement, so a type that both a class and its base ask
            // for is added once.
            if (!object.GetComponent(*required)) object.AddComponent(*required);
        }
    }
}

void Lifecycle::Wake(Component& component) {
    // `Commit` will enlist the whole tree later; enlisting here as well would deliver each
    // broadcast twice.
    if (component.Owner().dormant) return;
    Enlist(component);
    UpdateActivity(component);
}

// Components are listed whether or not they run, and the run loop skips the idle ones. Enabling
// and disabling therefore leave the lists and their order alone.
void Lifecycle::Enlist(Component& component) {
    for (std::size_t i = 0; i < BroadcastCount; ++i) {
        const RunCall call = component.lifecycle.callbacks->runs[i];
        if (call) listeners[i].Add({&component, &component.GetTransform().local}, call);
    }
}

void Lifecycle::EnlistTree(SceneObject& object) {
    // Has to be cleared before `SpreadActivity`, which keeps dormant objects inactive.
    object.dormant = false;
    for (Component* component : object.components) Enlist(*component);
    for (Transform* child : object.transform.children) EnlistTree(child->Owner());
}

void Lifecycle::Commit(Objects committed, Transform* parent) {
    const std::size_t first = changes.size();
    for (SceneObject* object : committed) {
        object->transform.parent = parent;
        object->transform.Siblings().push_back(&object->transform);
        object->transform.Invalidate();
        EnlistTree(*object);
        SpreadActivity(*object, !parent || parent->Owner().activeInHierarchy);
    }
    // Runs after the loop, so that `OnCreate` of the first object already finds all the others in
    // place.
    RunChanges(first);
}

void Lifecycle::Discard(Objects discarded) { DestroyNow(discarded); }

void Lifecycle::SpreadActivity(SceneObject& object, bool parentActive) {
    const bool active = parentActive && object.activeSelf && !object.dormant;
    // An unchanged object ends the descent, since nothing below it can change either. A child that
    // is itself switched off stays inactive when its parent wakes, and its subtree is skipped.
    if (std::exchange(object.activeInHierarchy, active) == active) return;
    changes.insert(changes.end(), object.components.begin(), object.components.end());
    for (Transform* child : object.transform.children) SpreadActivity(child->Owner(), active);
}

// Handles the entries from `first` up to the size on entry. If that range is 0 to 5 and a callback
// switches an object with three components, the nested call works on 5 to 8 and shrinks the stack
// back to 5. Entries are reached by index because the vector may reallocate meanwhile.
void Lifecycle::RunChanges(std::size_t first) {
    const std::size_t end = changes.size();
    // A separate pass, so that no `OnEnable` in this batch runs before the `OnCreate` of another
    // member.
    for (std::size_t i = first; i < end; ++i) EnsureCreated(*changes[i]);
    for (std::size_t i = first; i < end; ++i) {
        Component& component = *changes[i];
        // Deactivation ends routines before `OnDisable` is sent; disabling the component alone
        // does not.
        if (component.lifecycle.hasRoutines && !component.Owner().activeInHierarchy) component.StopAllRoutines();
        UpdateActivity(component);
    }
    changes.resize(first);
}

void Lifecycle::UpdateActivity(SceneObject& object) {
    const std::size_t first = changes.size();
    const Transform* parent = object.transform.parent;
    SpreadActivity(object, !parent || parent->Owner().activeInHierarchy);
    RunChanges(first);
}

void Lifecycle::EnsureCreated(Component& component) {
    auto& state = component.lifecycle;
    if (state.created || state.dying || !component.Owner().activeInHierarchy) return;
    // Set before the callback, so that a nested call cannot create the component twice.
    state.created = true;
    ++turnover;
    // Without an `OnStart` there is nothing to wait for, so broadcasts reach the component at once
    // and it never enters `unstarted`.
    state.started = !component.Has(Callback::Start);
    // Holds back `OnEnable` while `OnCreate` runs. A component that disables itself in `OnCreate`
    // thus gets neither `OnEnable` nor `OnDisable`.
    state.creating = true;
    Call(component, Callback::Create);
    state.creating = false;
}

void Lifecycle::UpdateActivity(Component& component) {
    EnsureCreated(component);
    auto& state = component.lifecycle;
    const bool run = state.enabled && !state.creating && !state.dying && component.Owner().activeInHierarchy;
    // The new state is stored before the callback, so nested calls compare against it and
    // `OnEnable` and `OnDisable` are sent only on a real change.
    if (std::exchange(state.running, run) == run) return;
    if (run && !state.started) unstarted.push_back(component);
    Call(component, run ? Callback::Enable : Callback::Disable);
}

void Lifecycle::Call(Component& component, Callback callback, void* argument) {
    if (const auto call = component.lifecycle.callbacks->single[static_cast<std::size_t>(callback)]) {
        World::Guarded(&component, [&] { call(component, argument); });
    }
}

void Lifecycle::StartNewComponents() {
    // Those that come alive in the course of this are started too.
    for (std::size_t i = 0; i < unstarted.size(); ++i) {
        Component* component = unstarted[i].Get();
        // One that is not running is dropped from the queue but keeps `started` false, so enabling
        // it queues it again. Setting the flag before the call makes a second entry harmless.
        if (component && component->lifecycle.running && !std::exchange(component->lifecycle.started, true)) {
            ++turnover;
            Call(*component, Callback::Start);
        }
    }
    unstarted.clear();
}

void Lifecycle::Broadcast(Callback callback, void* argument) {
    // Pause and quit also reach components that have not started, though they still have to be
    // running.
    const bool needsStart = callback != Callback::ApplicationPause && callback != Callback::ApplicationQuit;
    const Listeners& list = At(listeners, callback);
    // Those enlisted by the callbacks wait for the next broadcast; the lists may grow meanwhile.
    const std::size_t end = list.entries.size();
    for (std::size_t run = 0; run < list.runs.size() && list.runs[run].begin < end; ++run) {
        // The last run may grow during the broadcast. With `end` at 10, a run that begins at 6
        // still stops at 10 even if callbacks have extended it to 12.
        const std::size_t runEnd = run + 1 < list.runs.size() ? std::min(list.runs[run + 1].begin, end) : end;
        list.runs[run].call(list.entries, list.runs[run].begin, runEnd, needsStart, argument);
    }
}

void Lifecycle::Notify(SceneObject& object, Callback callback, void* argument) {
    const bool needsRunning = callback == Callback::AnimatorMove;
    // Both conditions are read again at each step, since a callback may add components or
    // deactivate the object.
    for (std::size_t i = 0; i < object.components.size() && object.activeInHierarchy; ++i) {
        Component& component = *object.components[i];
        // Trigger callbacks reach disabled components as well; `AnimatorMove` needs a running one.
        if (component.lifecycle.running || (!needsRunning && !component.lifecycle.dying)) {
            Call(component, callback, argument);
        }
    }
}

void Lifecycle::MarkDying(SceneObject& object, std::vector<SceneObject*>& objects) {
    // An object already marked is skipped with its subtree, so naming both a parent and its child
    // collects each once.
    if (std::exchange(object.dying, true)) return;
    objects.push_back(&object);
    for (Transform* child : object.transform.children) MarkDying(child->Owner(), objects);
}

void Lifecycle::Retire(std::span<Component* const> components) {
    // All are marked before any callback runs, so none can be enabled again or start a routine
    // while the others are being torn down.
    for (Component* component : components) component->lifecycle.dying = true;
    // Dying forces `run` to false, so this sends `OnDisable` to those still running and creates
    // nothing.
    for (Component* component : components) UpdateActivity(*component);
    for (Component* component : components) {
        if (component->lifecycle.created) Call(*component, Callback::Destroy);
    }
    for (Component* component : components) {
        component->StopAllRoutines();
        component->CancelDelayedCalls();
        // Waits until every `OnDestroy` has run, so that these can still reach one another through
        // references.
        component->ExpireReferences();
        // A transform is part of its object and is freed with it.
        if (component != &component->GetTransform()) deadComponents.push_back(component);
    }
}

void Lifecycle::DestroyNow(Objects destroyed) {
    ++turnover;
    std::vector<SceneObject*> objects;
    for (SceneObject* root : destroyed) MarkDying(*root, objects);

    std::vector<Component*> components;
    for (SceneObject* object : objects) {
        // Leaves out a component whose own destruction is already under way, which would otherwise
        // be retired twice.
        std::copy_if(object->components.begin(), object->components.end(), std::back_inserter(components),
                     [](Component* component) { return !component->lifecycle.dying; });
    }
    Retire(components);

    for (SceneObject* object : objects) {
        object->activeInHierarchy = false;
        object->ExpireReferences();
        deadObjects.push_back(object);
    }
    const auto isDying = [](Transform* transform) { return transform->Owner().dying; };
    for (SceneObject* root : destroyed) {
        // Only the link from the parent is cut; links within the destroyed tree stay until it is
        // freed.
        if (Transform* parent = root->transform.parent) std::erase_if(parent->children, isDying);
    }
    std::erase_if(roots, isDying);
}

void Lifecycle::DestroyNow(Component& component) {
    if (&component == &component.GetTransform()) throw ArgumentError("a transform goes only with its object");
    if (component.lifecycle.dying) return;
    ++turnover;
    Retire(std::array{&component});
    // Done after `Retire`, so the component is still listed on its object during `OnDestroy`.
    std::erase(component.Owner().components, &component);
}

void Lifecycle::DestroyScene(bool includingKept) {
    // A destroyed component may leave something new behind, which belongs to the old scene too.
    constexpr int MaxRounds = 8;
    for (int round = 0; round < MaxRounds; ++round) {
        // Collected separately because `DestroyNow` removes entries from `roots`. If an
        // `OnDestroy` creates an object, the second round destroys that and the third finds
        // nothing and returns.
        std::vector<SceneObject*> doomed;
        for (Transform* root : roots) {
            if (includingKept || !root->Owner().keptAcrossScenes) doomed.push_back(&root->Owner());
        }
        if (doomed.empty()) return;
        DestroyNow(doomed);
    }
}

// Must not be called from within a callback: it deletes components and reshapes the lists that
// `Broadcast` walks.
void Lifecycle::FreeDestroyed() {
    Scheduler::DropFinished();
    if (deadComponents.empty() && deadObjects.empty()) return;
    for (std::size_t callback = 0; callback < BroadcastCount; ++callback) {
        Listeners& list = listeners[callback];
        // Has to precede the deletion, since the run loop reads each listed component to see
        // whether it is running.
        std::erase_if(list.entries, [](const Listener& listener) { return listener.component->lifecycle.dying; });
        // Removing entries only merges runs, so this allocates nothing.
        list.runs.clear();
        for (std::size_t i = 0; i < list.entries.size(); ++i) {
            // Rebuilds the runs over the entries that are left: A, A, B, A without its B becomes a
            // single run from 0.
            list.Extend(i, list.entries[i].component->lifecycle.callbacks->runs[callback]);
        }
    }
    // Components first: their destructors may still look at any transform.
    for (Component* component : std::exchange(deadComponents, {})) delete component;
    // The list is emptied before the first deletion, so anything a destructor adds to it waits for
    // the next call.
    for (SceneObject* object : std::exchange(deadObjects, {})) delete object;
}

}  // namespace engine
