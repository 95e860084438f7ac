#pragma once

#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include "engine/physics/ColliderProxy.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics {

/// A switched-on rigid body as the world knows it. Only a dynamic one is in the simulation.
class Body final : private TransformWatcher {
public:
    explicit Body(Rigidbody& rigidbody);
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;
    ~Body();

    /// Null for no body, and for one that is switched off.
    static Body* Of(Ref<Rigidbody> rigidbody) { return rigidbody ? rigidbody->body.get() : nullptr; }

    bool IsDynamic() const { return !rigidbody.IsKinematic(); }
    bool IsAwake() const { return object.isInWorld() && object.isActive(); }
    btRigidBody& Object() { return object; }
    Vector3 Position() const { return current.position; }
    Quaternion Rotation() const { return current.rotation; }
    /// The point of its solid colliders that is nearest to `point`; its centre of mass if it has none.
    Vector3 ClosestPoint(Vector3 point) const;

    void Add(ColliderProxy& collider);
    void Remove(ColliderProxy& collider);
    /// Notices whether a collider has moved against the body.
    void CheckPiece(const ColliderProxy& collider);

    /// Has the colliders on and below its object find their place again.
    void RegroupColliders() const;
    /// Asks for a `Refresh`; with `reshape`, for one that builds the shape and the mass anew.
    void Invalidate(bool reshape);
    void Refresh();
    /// Takes over the component's gravity switch and constraints.
    void ApplySettings();
    /// Drops what the constraints forbid.
    void SetVelocities(const btVector3& linear, const btVector3& angular);

    void BeforeStep();
    void AfterStep();
    /// Poses the transform part of the way from the step before last to the last.
    void Show(float blend);

private:
    struct Pose {
        Vector3 position;
        Quaternion rotation;

        bool operator==(const Pose&) const = default;
    };

    /// A solid collider, placed in the body's own space.
    struct Piece {
        const ColliderProxy* collider;
        Pose pose;
        std::unique_ptr<BulletShape> shape;
    };

    void OnTransformChanged() override { Invalidate(false); }

    Pose TransformPose() const;
    Pose LocalPoseOf(const ColliderProxy& collider) const;
    void FollowTransform();
    void Place();
    void GatherPieces();
    btCollisionShape& JoinPieces();
    void Rebuild();
    void LeaveSimulation();

    Rigidbody& rigidbody;
    std::vector<ColliderProxy*> colliders;
    std::vector<Piece> pieces;
    std::optional<btCompoundShape> compound;
    btSphereShape placeholder{0.5f};  ///< Gives a body with no solid collider its inertia.
    btRigidBody object{1, nullptr, &placeholder};
    Vector3 centerOfMass;  ///< In the body's own space.

    Pose previous, current;
    Pose shown;  ///< What the transform was last seen to hold. Any other value was put there by someone else.
    bool isStale = false, needsRebuild = false, showsCurrent = true;
};

}  // namespace engine::physics
