#pragma once

#include "engine/scene/SceneObject.h"

namespace engine {

/// Owns the scene's objects and takes them and their components from creation to destruction.
///
/// Objects are built dormant, out of the scene's sight, and then committed or discarded as a whole. Destroyed
/// ones keep their memory until `FreeDestroyed`, so a callback may destroy anything while a list is being walked.
class Lifecycle {
public:
    using Objects = std::span<SceneObject* const>;

    static SceneObject& CreateDormant(std::string name, SceneObject* dormantParent);
    /// Adds a component that gets no callback until it is woken or its object is committed.
    static Component& Attach(SceneObject& object, const Type& type);
    static void AddRequiredComponents(SceneObject& object, const Type& type);
    static void Wake(Component& component);

    /// Puts dormant trees into the scene. All their `OnCreate` calls come before the first `OnEnable`.
    static void Commit(Objects roots, Transform* parent);
    static void Discard(Objects roots);

    /// Brings the callbacks of a tree, or of one component, in line with its switches.
    static void UpdateActivity(SceneObject& object);
    static void UpdateActivity(Component& component);

    static void StartNewComponents();
    static void Broadcast(Callback callback, void* argument);
    static void Notify(SceneObject& object, Callback callback, void* argument);

    static void DestroyNow(Objects roots);
    static void DestroyNow(Component& component);
    /// Destroys every root but those that are kept across scenes, or those too.
    static void DestroyScene(bool includingKept);
    static void FreeDestroyed();

    static std::vector<Transform*>& Roots();
    /// How many objects and components have been made, woken or started for the first time, or destroyed: a frame in
    /// which it moves builds or frees things, and so is not one of steady play.
    static std::uint64_t Turnover() { return turnover; }
    /// For what builds things of its own for an object, as the physics world does a body's shape.
    static void NoteTurnover() { ++turnover; }
    static void Keep(SceneObject& object) { object.transform.Root().Owner().keptAcrossScenes = true; }
    static bool IsKept(const SceneObject& object) { return object.keptAcrossScenes; }

private:
    static void Call(Component& component, Callback callback, void* argument = nullptr);
    static void Enlist(Component& component);
    static void EnlistTree(SceneObject& object);
    static void SpreadActivity(SceneObject& object, bool parentActive);
    static void RunChanges(std::size_t first);
    static void EnsureCreated(Component& component);
    static void MarkDying(SceneObject& object, std::vector<SceneObject*>& objects);
    static void Retire(std::span<Component* const> components);

    static inline std::uint64_t turnover = 0;
};

}  // namespace engine
