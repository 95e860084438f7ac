#pragma once

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <variant>

#include "engine/physics/Bullet.h"
#include "engine/physics/Shape.h"

namespace engine::physics {

/// Bullet's counterpart of a form, held in place.
class BulletShape {
public:
    explicit BulletShape(const Shape::Form& form = {}) { Set(form); }
    BulletShape(const BulletShape&) = delete;
    BulletShape& operator=(const BulletShape&) = delete;

    void Set(const Shape::Form& form);
    /// Null for a form of no kind.
    btCollisionShape* Get() const { return current; }

private:
    btCollisionShape* Make(const Shape::Form& form);

    std::shared_ptr<const MeshGeometry> mesh;  ///< Owns the tree that a mesh's shape refers to.
    std::variant<std::monostate, btBoxShape, btSphereShape, btCapsuleShape, btConvexHullShape,
                 btScaledBvhTriangleMeshShape>
        storage;
    btCollisionShape* current = nullptr;
};

}  // namespace engine::physics
