#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace engine {

/// A named thing in the scene: a transform and an ordered list of components.
class SceneObject final : public Object {
public:
    /// A new, active, empty object. It belongs to the scene.
    static SceneObject& Create(std::string name, Ref<Transform> parent = {});
    static void Describe(TypeBuilder<SceneObject>& type);

    const std::string& Name() const override { return name; }
    void SetName(std::string newName) { name = std::move(newName); }
    /// "Root/Child/This".
    std::string Path() const;

    /// Empty when it has none.
    const std::string& Tag() const { return tag; }
    void SetTag(std::string newTag) { tag = std::move(newTag); }
    bool HasTag(std::string_view wanted) const { return tag == wanted; }

    int Layer() const { return layer; }
    void SetLayer(int newLayer);

    /// A promise, made in data and inherited by children, that it never moves. Bakes and caches rely on it.
    bool IsStatic() const { return isStatic; }
    void SetStatic(bool value) { isStatic = value; }

    Transform& GetTransform() const { return transform; }

    bool IsActiveSelf() const { return activeSelf; }
    /// It and all its ancestors are active.
    bool IsActive() const { return activeInHierarchy; }
    void SetActive(bool active);

    /// On an active object `OnCreate` and `OnEnable` run before this returns.
    template <class T> T& AddComponent() { return static_cast<T&>(AddComponent(TypeOf<T>())); }
    /// `configure(T&)` sets its fields ahead of `OnCreate`.
    template <class T, class Configure> T& AddComponent(Configure configure) {
        T& component = static_cast<T&>(Attach(TypeOf<T>()));
        configure(component);
        Wake(component);
        return component;
    }
    Component& AddComponent(const Type& componentType);

    /// In the order they were added, after the transform. Invalid once one is added or destroyed.
    std::span<Component* const> Components() const { return components; }

    /// The first component that is a `T`.
    template <class T> Ref<T> GetComponent() const { return static_cast<T*>(FirstMatch(&Matches<T>)); }
    Ref<Component> GetComponent(const Type& componentType) const;
    /// Searches this object and then its descendants, depth first.
    template <class T> Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        return static_cast<T*>(FirstMatchBelow(&Matches<T>, includeInactive));
    }
    /// Searches this object and then its ancestors.
    template <class T> Ref<T> GetComponentInParent() const { return static_cast<T*>(FirstMatchAbove(&Matches<T>)); }

    template <class T> std::vector<Ref<T>> GetComponents() const { return Typed<T>(AllMatches(&Matches<T>)); }
    template <class T> std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
        return Typed<T>(AllMatchesBelow(&Matches<T>, includeInactive));
    }

    /// Calls the described method of that name on every component that has one. False if none has.
    bool SendMessage(std::string_view method, const Value& argument = {});
    /// For the engine's services: sends a callback to this object's components, if it is active.
    void Notify(Callback callback, void* argument = nullptr);

    // These search the whole scene in hierarchy order, and skip inactive objects unless told otherwise.

    /// By name, or by "Name/Child".
    static Ref<SceneObject> Find(std::string_view path);
    static Ref<SceneObject> FindWithTag(std::string_view wanted);
    static std::vector<Ref<SceneObject>> FindAllWithTag(std::string_view wanted);
    template <class T> static Ref<T> FindComponent(bool includeInactive = false) {
        return static_cast<T*>(FirstMatchAnywhere(&Matches<T>, includeInactive));
    }
    template <class T> static std::vector<Ref<T>> FindComponents(bool includeInactive = false) {
        return Typed<T>(AllMatchesAnywhere(&Matches<T>, includeInactive));
    }
    /// The objects without a parent, active or not. Invalid once the hierarchy changes.
    static std::span<Transform* const> Roots();

private:
    friend class Lifecycle;
    friend class Transform;

    using Matcher = bool (*)(Component&);

    explicit SceneObject(std::string objectName);

    template <class T> static bool Matches(Component& component) { return dynamic_cast<T*>(&component) != nullptr; }
    template <class T> static std::vector<Ref<T>> Typed(const std::vector<Component*>& found) {
        std::vector<Ref<T>> typed(found.size());
        for (std::size_t i = 0; i < found.size(); ++i) typed[i] = static_cast<T*>(found[i]);
        return typed;
    }

    Component& Attach(const Type& componentType);
    void Wake(Component& component);

    Component* FirstMatch(Matcher matches) const;
    Component* FirstMatchBelow(Matcher matches, bool includeInactive) const;
    Component* FirstMatchAbove(Matcher matches) const;
    std::vector<Component*> AllMatches(Matcher matches) const;
    std::vector<Component*> AllMatchesBelow(Matcher matches, bool includeInactive) const;
    static Component* FirstMatchAnywhere(Matcher matches, bool includeInactive);
    static std::vector<Component*> AllMatchesAnywhere(Matcher matches, bool includeInactive);

    mutable Transform transform;
    std::vector<Component*> components;  ///< Owned, but for the transform.
    std::string name, tag;
    int layer = 0;
    bool activeSelf = true, activeInHierarchy = false;
    bool dormant = true;  ///< Still being built: outside the scene, and getting no callbacks.
    bool isStatic = false, keptAcrossScenes = false, dying = false;
};

/// Destroys a scene object with its children, a component or an asset at the end of the frame, or once `delay`
/// seconds have passed. An empty reference is ignored.
void Destroy(Ref<Object> object, float delay = 0);
/// The same at once. References go empty now; the memory stays until the end of the frame.
void DestroyImmediately(Ref<Object> object);
/// Spares the object's root, with all below it, when scenes load.
void KeepAcrossScenes(SceneObject& object);

/// Copies an object, its children and their described fields. References among them point at the copies.
SceneObject& Instantiate(const SceneObject& original, Ref<Transform> parent = {});

inline Transform& Component::GetTransform() const { return owningObject->GetTransform(); }

template <class T> Ref<T> Component::GetComponent() const { return owningObject->GetComponent<T>(); }
template <class T> Ref<T> Component::GetComponentInChildren(bool includeInactive) const {
    return owningObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> Ref<T> Component::GetComponentInParent() const { return owningObject->GetComponentInParent<T>(); }

}  // namespace engine
