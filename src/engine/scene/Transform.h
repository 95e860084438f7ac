#pragma once

#include "engine/math/Matrix4.h"
#include "engine/scene/Component.h"

namespace engine {

/// Told when a transform's world pose, once read, goes stale. Read the pose again to hear of the next change.
/// The call comes in the middle of the change, so it should do no more than take a note.
class TransformWatcher {
public:
    virtual void OnTransformChanged() = 0;

protected:
    ~TransformWatcher() = default;

private:
    friend class Transform;

    TransformWatcher* nextWatcher = nullptr;
};

/// An object's pose and its place in the hierarchy. The world pose is worked out on demand and cached.
class Transform final : public Component {
public:
    static void Describe(TypeBuilder<Transform>& type);

    Vector3 LocalPosition() const { return local.position; }
    Quaternion LocalRotation() const { return local.rotation; }
    Vector3 LocalScale() const { return local.scale; }
    void SetLocalPosition(Vector3 position) { local.position = position, Invalidate(); }
    void SetLocalRotation(Quaternion rotation) { local.rotation = Normalized(rotation), Invalidate(); }
    void SetLocalScale(Vector3 scale) { local.scale = scale, Invalidate(); }
    /// `rotation` must be of unit length.
    void SetLocalPose(Vector3 position, Quaternion rotation, Vector3 scale) {
        local = {position, rotation, scale}, Invalidate();
    }

    Vector3 Position() const { return parent || watchers ? LocalToWorld().Position() : local.position; }
    Quaternion Rotation() const { return parent || watchers ? World().rotation : local.rotation; }
    /// The product of the scales up the hierarchy; exact unless a scaled parent is turned against its child.
    Vector3 WorldScale() const { return World().scale; }
    void SetPosition(Vector3 position) {
        SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
    }
    void SetRotation(Quaternion rotation);

    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    Vector3 Right() const { return Rotation() * Vector3::Right; }
    Vector3 Up() const { return Rotation() * Vector3::Up; }
    Vector3 Forward() const { return Rotation() * Vector3::Forward; }

    /// Turns about its own axes.
    void Rotate(Vector3 eulerDegrees) { SetLocalRotation(local.rotation * Quaternion::Euler(eulerDegrees)); }
    void LookAt(Vector3 worldPoint, Vector3 up = Vector3::Up);

    const Matrix4& LocalToWorld() const { return World().matrix; }
    Vector3 TransformPoint(Vector3 point) const { return LocalToWorld().TransformPoint(point); }
    Vector3 InverseTransformPoint(Vector3 point) const;
    /// Directions are turned but not scaled.
    Vector3 TransformDirection(Vector3 direction) const { return Rotation() * direction; }
    Vector3 InverseTransformDirection(Vector3 direction) const { return Inverse(Rotation()) * direction; }

    /// Differs from an earlier answer if the world pose may have changed since.
    std::uint32_t PoseVersion() const { return World().version; }
    /// The watcher must be removed before it or the transform goes. Adding one counts as reading the pose.
    void AddWatcher(TransformWatcher& watcher);
    void RemoveWatcher(TransformWatcher& watcher);

    Ref<Transform> Parent() const { return parent; }
    Transform& Root();
    /// Becomes the last child of `newParent`, or the last root if that is empty.
    void SetParent(Ref<Transform> newParent, bool keepWorldPose = true);
    /// True for `ancestor` itself too.
    bool IsChildOf(const Transform& ancestor) const;

    int ChildCount() const { return CountOf(children); }
    Transform& Child(int index) const { return *At(children, index); }
    /// Invalid once the hierarchy changes.
    std::span<Transform* const> Children() const { return children; }
    /// A direct child by name, or a deeper one by "Child/Grandchild".
    Ref<Transform> Find(std::string_view path) const;
    /// The first object of that name at any depth below this one.
    Ref<Transform> FindDescendant(std::string_view name) const;

    /// Roots are siblings of each other.
    int SiblingIndex() const;
    void SetSiblingIndex(int index);

private:
    friend class SceneObject;
    friend class Lifecycle;

    struct LocalPose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale = Vector3::One;
    };

    struct WorldPose {
        Matrix4 matrix;
        Quaternion rotation;
        Vector3 scale;
        std::uint32_t version = 0;
    };

    const WorldPose& World() const {
        if (stale) Refresh();
        return world;
    }
    void Invalidate() {
        if (!stale) InvalidateTree();
    }
    void Refresh() const;
    void InvalidateTree();
    std::vector<Transform*>& Siblings() const;

    // A move touches the flag and the position, so they share a cache line.
    mutable bool stale = true;  ///< If set, it is set on every descendant too.
    LocalPose local;
    Transform* parent = nullptr;
    TransformWatcher* watchers = nullptr;
    std::vector<Transform*> children;
    mutable WorldPose world;
};

}  // namespace engine
