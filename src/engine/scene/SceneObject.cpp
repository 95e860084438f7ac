/*
 * Builds scene objects, changes their state and searches them for components, names and tags.
 * Creation, waking, activity and callbacks are handed to `Lifecycle`, which also holds the list of
 * roots. The searches below an object or through the scene share one depth-first walk, whose
 * visitor returns true to stop it: searches for one thing stop at the first hit, and those that
 * collect return false throughout. Inactive branches are pruned during the walk, not filtered out
 * of the result.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/Lifecycle.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

/// Calls `visit(object)` on a tree, depth first, until it returns true.
template <class Visit> bool Walk(SceneObject& object, bool includeInactive, Visit& visit) {
    // The starting object is visited whatever its own switch says; only its descendants are
    // tested. A search below an inactive object can therefore still find something on that object.
    if (visit(object)) return true;
    for (Transform* child : object.GetTransform().Children()) {
        // The object's own switch is enough here, because the walk only gets this far through
        // parents it has accepted. A child that is switched off hides its whole subtree.
        if ((includeInactive || child->Owner().IsActiveSelf()) && Walk(child->Owner(), includeInactive, visit)) {
            return true;
        }
    }
    return false;
}

template <class Visit> void WalkBelow(const SceneObject& object, bool includeInactive, Visit visit) {
    // Going through the transform turns the const object into the mutable one that visitors take.
    Walk(object.GetTransform().Owner(), includeInactive, visit);
}

template <class Visit> void WalkScene(bool includeInactive, Visit visit) {
    // This iterates the live list of roots, so a visitor must not add or remove any.
    for (Transform* root : Lifecycle::Roots()) {
        if ((includeInactive || root->Owner().IsActive()) && Walk(root->Owner(), includeInactive, visit)) return;
    }
}

bool CollectMatches(const SceneObject& object, bool (*matches)(Component&), std::vector<Component*>& found) {
    for (Component* component : object.Components()) {
        if (matches(*component)) found.push_back(component);
    }
    // False keeps the walk going, so that matches from every visited object are gathered.
    return false;
}

}  // namespace

SceneObject::SceneObject(std::string objectName) : name(std::move(objectName)) {
    type = &TypeOf<SceneObject>();
    transform.type = &TypeOf<Transform>();
    // The transform is a member, not something `Attach` made, so its type and owner are set here
    // by hand. It then goes in as the first component, which lets searches by type find it like
    // any other.
    transform.owningObject = this;
    components.reserve(4);
    components.push_back(&transform);
}

SceneObject& SceneObject::Create(std::string name, Ref<Transform> parent) {
    SceneObject& object = Lifecycle::CreateDormant(std::move(name), nullptr);
    // The object is complete before it enters the scene, and takes its parent only at this point.
    Lifecycle::Commit(std::array{&object}, parent.Get());
    return object;
}

void SceneObject::Describe(TypeBuilder<SceneObject>& type) {
    type.Base<Object>();
    type.Property("active", &SceneObject::IsActiveSelf, &SceneObject::SetActive);
    type.Property("tag", &SceneObject::Tag, &SceneObject::SetTag);
    type.Method("SetActive", &SceneObject::SetActive);
}

std::string SceneObject::Path() const {
    return transform.parent ? transform.parent->Owner().Path() + "/" + name : name;
}

void SceneObject::SetLayer(int newLayer) {
    // Valid layers run from 0 to `Layers::Count` - 1. The check comes first, so a bad index leaves
    // the old layer in place.
    if (newLayer < 0 || newLayer >= Layers::Count) ThrowBadIndex(newLayer, Layers::Count);
    // Whoever mirrors the object elsewhere, as physics does, looks at it again when its pose goes stale.
    if (std::exchange(layer, newLayer) != newLayer) transform.Invalidate();
}

void SceneObject::SetActive(bool active) {
    // Setting the same value again does nothing. On a dying object the switch is still stored, but
    // no callbacks follow from it.
    if (std::exchange(activeSelf, active) != active && !dying) Lifecycle::UpdateActivity(*this);
}

Component& SceneObject::AddComponent(const Type& componentType) {
    Component& component = Attach(componentType);
    Wake(component);
    return component;
}

Component& SceneObject::Attach(const Type& componentType) {
    // What the component requires is added ahead of the component itself.
    Lifecycle::AddRequiredComponents(*this, componentType);
    return Lifecycle::Attach(*this, componentType);
}

void SceneObject::Wake(Component& component) { Lifecycle::Wake(component); }

Ref<Component> SceneObject::GetComponent(const Type& componentType) const {
    const auto accepts = componentType.GetTraits().accepts;
    for (Component* component : components) {
        // A type without an `accepts` function matches nothing, so the result is then empty.
        if (accepts && accepts(component)) return component;
    }
    return {};
}

bool SceneObject::SendMessage(std::string_view method, const Value& argument) {
    bool received = false;
    // Goes by index and reads the size and the activity anew each time, because a receiver may add
    // components or switch the object off. Switching it off ends the loop, and an inactive object
    // receives nothing at all.
    for (std::size_t i = 0; i < components.size() && activeInHierarchy; ++i) {
        Component* component = components[i];
        // With an argument, a method taking one parameter is preferred, and one taking none is the
        // fallback. The span passed below has the receiver's own parameter count, 1 or 0, so the
        // fallback is called without the argument.
        const MethodInfo* receiver = argument ? component->GetType().FindMethod(method, 1) : nullptr;
        if (!receiver) receiver = component->GetType().FindMethod(method, 0);
        if (!receiver) continue;
        World::Guarded(component, [&] { receiver->Invoke(component, {&argument, receiver->parameters.size()}); });
        received = true;
    }
    return received;
}

void SceneObject::Notify(Callback callback, void* argument) { Lifecycle::Notify(*this, callback, argument); }

Component* SceneObject::FirstMatch(Matcher matches) const {
    for (Component* component : components) {
        if (matches(*component)) return component;
    }
    return nullptr;
}

Component* SceneObject::FirstMatchBelow(Matcher matches, bool includeInactive) const {
    Component* found = nullptr;
    // The assignment is also the visitor's answer: a null pointer continues the walk, and a match
    // ends it.
    WalkBelow(*this, includeInactive, [&](SceneObject& object) { return found = object.FirstMatch(matches); });
    return found;
}

Component* SceneObject::FirstMatchAbove(Matcher matches) const {
    if (Component* found = FirstMatch(matches)) return found;
    // Activity plays no part on the way up, so inactive ancestors are searched too.
    return transform.parent ? transform.parent->Owner().FirstMatchAbove(matches) : nullptr;
}

Component* SceneObject::FirstMatchAnywhere(Matcher matches, bool includeInactive) {
    Component* found = nullptr;
    WalkScene(includeInactive, [&](SceneObject& object) { return found = object.FirstMatch(matches); });
    return found;
}

std::vector<Component*> SceneObject::AllMatches(Matcher matches) const {
    std::vector<Component*> found;
    CollectMatches(*this, matches, found);
    return found;
}

std::vector<Component*> SceneObject::AllMatchesBelow(Matcher matches, bool includeInactive) const {
    std::vector<Component*> found;
    WalkBelow(*this, includeInactive, [&](SceneObject& object) { return CollectMatches(object, matches, found); });
    return found;
}

std::vector<Component*> SceneObject::AllMatchesAnywhere(Matcher matches, bool includeInactive) {
    std::vector<Component*> found;
    WalkScene(includeInactive, [&](SceneObject& object) { return CollectMatches(object, matches, found); });
    return found;
}

Ref<SceneObject> SceneObject::Find(std::string_view path) {
    const std::size_t slash = path.find('/');
    Ref<SceneObject> found;
    WalkScene(false, [&](SceneObject& object) {
        // The first name may match at any depth, not just at a root. For "Door/Handle" this
        // compares "Door"; without a slash, `substr` yields the whole path.
        if (object.name != path.substr(0, slash)) return false;
        const auto end =
            slash == std::string_view::npos ? Ref(object.transform) : object.transform.Find(path.substr(slash + 1));
        // The end of the path may be inactive even though the walk reached its start. In that
        // case, or if there is no such child, the walk goes on, so a second "Door" can still
        // supply the handle.
        if (end && end->Owner().IsActive()) found = end->Owner();
        return static_cast<bool>(found);
    });
    return found;
}

Ref<SceneObject> SceneObject::FindWithTag(std::string_view wanted) {
    SceneObject* found = nullptr;
    WalkScene(false, [&](SceneObject& object) { return found = object.HasTag(wanted) ? &object : nullptr; });
    return found;
}

std::vector<Ref<SceneObject>> SceneObject::FindAllWithTag(std::string_view wanted) {
    std::vector<Ref<SceneObject>> found;
    WalkScene(false, [&](SceneObject& object) {
        if (object.HasTag(wanted)) found.push_back(object);
        return false;
    });
    return found;
}

std::span<Transform* const> SceneObject::Roots() { return Lifecycle::Roots(); }

void KeepAcrossScenes(SceneObject& object) { Lifecycle::Keep(object); }

}  // namespace engine
