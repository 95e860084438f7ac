/*
 * Keeps the local pose as the source and derives the world pose from it on demand. A setter marks
 * the whole subtree stale and tells the watchers; the next read of `World()` recomposes the pose
 * from the parent's. Setters that take world values convert them into the parent's space and store
 * the result locally. Changes to the hierarchy go through `Siblings()`, which is the parent's
 * child list or, for a root, the list shared by all roots.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/Lifecycle.h"

namespace engine {
namespace {

/// Roots that are kept across scenes do not count as siblings of the scene's own, whose indices end up in saves.
bool AreSiblings(const Transform& a, const Transform& b) {
    // Callers compare entries of one `Siblings()` list, so if `a` has a parent, `b` has the same
    // one. Only roots need the second test.
    return a.Parent() || Lifecycle::IsKept(a.Owner()) == Lifecycle::IsKept(b.Owner());
}

}  // namespace

void Transform::Describe(TypeBuilder<Transform>& type) {
    type.Property("localPosition", &Transform::LocalPosition, &Transform::SetLocalPosition);
    type.Property("localRotation", &Transform::LocalRotation, &Transform::SetLocalRotation);
    type.Property("localScale", &Transform::LocalScale, &Transform::SetLocalScale);
    type.Property("position", &Transform::Position, &Transform::SetPosition);
    type.Property("rotation", &Transform::Rotation, &Transform::SetRotation);
}

// `parent->World()` refreshes stale ancestors first, so the recursion runs up to the nearest fresh
// one. That also keeps the rule that a fresh transform has no stale ancestor.
void Transform::Refresh() const {
    world.matrix = Matrix4::Compose(local.position, local.rotation, local.scale);
    world.rotation = local.rotation;
    world.scale = local.scale;
    if (parent) {
        const WorldPose& above = parent->World();
        world.matrix = above.matrix * world.matrix;
        world.rotation = above.rotation * local.rotation;
        world.scale = Scaled(above.scale, local.scale);
    }
    // Counts recomputations, not changes: ten moves between two reads raise it by one.
    ++world.version;
    stale = false;
}

// Runs only when a fresh pose goes stale. A child that is stale already is skipped with its whole
// subtree, so repeated moves without a read between them cost almost nothing and notify nobody.
void Transform::InvalidateTree() {
    stale = true;
    for (Transform* child : children) child->Invalidate();
    for (TransformWatcher* watcher = watchers; watcher; watcher = watcher->nextWatcher) watcher->OnTransformChanged();
}

void Transform::SetRotation(Quaternion rotation) {
    // World rotation is parent times local, so the parent's part is taken off on the left. With a
    // parent at 90 degrees about Y, a wanted 120 about Y is stored as 30.
    SetLocalRotation(parent ? Inverse(parent->Rotation()) * rotation : rotation);
}

void Transform::LookAt(Vector3 worldPoint, Vector3 up) {
    const Vector3 direction = Normalized(worldPoint - Position());
    if (direction != Vector3::Zero) SetRotation(Quaternion::LookRotation(direction, up));
}

// Undoes the outermost ancestor first, then this transform's position, rotation and scale, in that
// order. For a root at (10, 0, 0) with scale 2 and no rotation, (14, 0, 0) becomes (4, 0, 0) and
// then (2, 0, 0).
Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    if (parent) point = parent->InverseTransformPoint(point);
    return Unscaled(Inverse(local.rotation) * (point - local.position), local.scale);
}

void Transform::AddWatcher(TransformWatcher& watcher) {
    // Linking a watcher that is in the list already would make the list loop.
    RemoveWatcher(watcher);
    // Only a fresh pose can go stale. Without this read, `Invalidate` would return early on a
    // stale transform and the watcher would miss the next change.
    World();
    watcher.nextWatcher = std::exchange(watchers, &watcher);
}

void Transform::RemoveWatcher(TransformWatcher& watcher) {
    // Walks the links rather than the watchers, so the head needs no special case. A watcher that
    // is not in the list changes nothing.
    TransformWatcher** link = &watchers;
    while (*link && *link != &watcher) link = &(*link)->nextWatcher;
    if (*link) *link = watcher.nextWatcher;
}

Transform& Transform::Root() { return parent ? parent->Root() : *this; }

std::vector<Transform*>& Transform::Siblings() const { return parent ? parent->children : Lifecycle::Roots(); }

void Transform::SetParent(Ref<Transform> newParent, bool keepWorldPose) {
    Transform* above = newParent.Get();
    // Setting the present parent again does not move the object to the end of its siblings.
    if (above == parent || Owner().dying) return;
    // `IsChildOf` is true for the object itself, so this covers self-parenting as well as cycles.
    if (above && above->IsChildOf(*this)) throw ArgumentError("an object cannot become a child of itself");
    if (above && above->Owner().dying) throw MissingObjectError("the new parent is being destroyed");

    // The world pose has to be read while the old parent is still linked.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = WorldScale();
    // Below a parent the flag is cleared. An object that becomes a root takes over the flag of the
    // root it leaves, which `Root()` can still find here.
    Owner().keptAcrossScenes = !above && Root().Owner().keptAcrossScenes;
    // `Siblings()` depends on `parent`: this call gives the old list, and the one after the
    // assignment gives the new.
    std::erase(Siblings(), this);
    parent = above;
    Siblings().push_back(this);
    // `WorldScale()` above left the pose fresh, so this reaches the watchers even if the local
    // pose stays as it is.
    Invalidate();
    if (keepWorldPose) {
        SetPosition(position);
        SetRotation(rotation);
        SetLocalScale(parent ? Unscaled(scale, parent->WorldScale()) : scale);
    }
    Lifecycle::UpdateActivity(Owner());
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    return this == &ancestor || (parent && parent->IsChildOf(ancestor));
}

Ref<Transform> Transform::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    for (Transform* child : children) {
        // Names may repeat. If the rest of the path fails below one match, the search goes on with
        // the next child of that name.
        if (child->Name() != path.substr(0, slash)) continue;
        if (slash == std::string_view::npos) return child;
        if (const auto found = child->Find(path.substr(slash + 1))) return found;
    }
    return {};
}

// Goes depth first: a match anywhere below the first child comes before the second child itself.
Ref<Transform> Transform::FindDescendant(std::string_view name) const {
    for (Transform* child : children) {
        if (child->Name() == name) return child;
        if (const auto found = child->FindDescendant(name)) return found;
    }
    return {};
}

// Counts the siblings ahead of this one. With roots K, A, B of which only K is kept across scenes,
// B has index 1 and both K and A have 0.
int Transform::SiblingIndex() const {
    const auto& siblings = Siblings();
    return static_cast<int>(std::count_if(siblings.begin(), std::find(siblings.begin(), siblings.end(), this),
                                          [&](const Transform* other) { return AreSiblings(*this, *other); }));
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    // Taken out first, so that the index counts only the others.
    if (std::erase(siblings, this) == 0) return;
    // The index drops only at true siblings. Moving B to 0 in K, A, B, with K kept, skips K and
    // inserts before A. A negative index acts as 0, and one past the end appends.
    const auto place = std::find_if(siblings.begin(), siblings.end(),
                                    [&](const Transform* other) { return AreSiblings(*this, *other) && index-- <= 0; });
    siblings.insert(place, this);
}

}  // namespace engine
