#pragma once

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/BulletShape.h"
#include "engine/physics/Collider.h"

struct btDbvtNode;

namespace engine::physics {

class Body;

/// A switched-on collider as the world knows it. It is always in the tree that queries search. If it is solid it is
/// in the simulation too: as a piece of its body if that is dynamic, otherwise as an immovable obstacle.
class ColliderProxy final : private TransformWatcher {
public:
    explicit ColliderProxy(Collider& collider);
    ColliderProxy(const ColliderProxy&) = delete;
    ColliderProxy& operator=(const ColliderProxy&) = delete;
    ~ColliderProxy();

    /// Null while the collider is switched off.
    static ColliderProxy* Of(const Collider& collider) { return collider.proxy.get(); }

    Collider& GetCollider() const { return collider; }
    int Layer() const { return collider.Owner().Layer(); }
    const Shape& GetShape() const { return shape; }
    const Bounds& GetBounds() const { return bounds; }
    /// Its shape and pose, for Bullet's tests.
    btRigidBody& Object() { return object; }
    Body* GetBody() const { return body; }
    bool IsCharacter() const { return isCharacter; }
    bool IsDynamic() const;

    /// Asks for a `Refresh`; one that starts afresh if more than the pose may have changed.
    void Invalidate(bool afresh);
    void Refresh();
    /// Ends the velocity it was given when it last moved, once it has stopped. True if it has.
    bool Halt();
    /// For a body that is going away.
    void LeaveBody();

    /// Gives a simulated object this collider's surface and layer.
    void LendSurface(btCollisionObject& to);

    bool triggersUntested = false;  ///< For `TriggerTracker`.

private:
    void OnTransformChanged() override;

    void Enter();
    void Leave();
    void MoveTo(const Shape& moved);

    Collider& collider;
    const bool isCharacter;
    Body* body = nullptr;

    Shape shape;
    Bounds bounds;
    BulletShape bulletShape;
    btRigidBody object{0, nullptr, nullptr};
    btDbvtNode* leaf = nullptr;

    bool isStale = false, startsAfresh = false, isMoving = false;
    int movedInFrame = 0;
    float moveTime = 0;  ///< The length of the frame or step in which it last moved.
};

}  // namespace engine::physics
