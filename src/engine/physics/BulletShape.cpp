/*
 * Builds the Bullet shape for a form inside the object's own storage, or points to the tree of an
 * unscaled mesh.
 */
#include "engine/physics/BulletShape.h"

namespace engine::physics {
namespace {

/// Bullet wraps a hull in this much padding.
constexpr float HullMargin = 0.01f;

}  // namespace

void BulletShape::Set(const Shape::Form& form) {
    // The old mesh is released only after `current` has stopped pointing at its tree.
    current = Make(form);
    mesh = form.mesh;
}

btCollisionShape* BulletShape::Make(const Shape::Form& form) {
    switch (form.kind) {
        case Shape::Kind::None: break;
        // Bullet takes half extents: a scale of (2, 4, 6) becomes (1, 2, 3).
        case Shape::Kind::Box: return &storage.emplace<btBoxShape>(ToBullet(form.scale / 2));
        case Shape::Kind::Capsule:
            if (form.halfLength == 0) return &storage.emplace<btSphereShape>(form.radius);
            // Bullet's length runs between the centres of the caps, without the radius.
            return &storage.emplace<btCapsuleShape>(form.radius, 2 * form.halfLength);
        case Shape::Kind::Hull: {
            auto& hull = storage.emplace<btConvexHullShape>();
            hull.setMargin(HullMargin);
            for (const Vector3 corner : form.mesh->Hull().Vertices()) {
                hull.addPoint(ToBullet(Scaled(corner, form.scale)), false);
            }
            // Passing false to addPoint puts off the bounding box, so it is computed once here.
            hull.recalcLocalAabb();
            return &hull;
        }
        case Shape::Kind::Triangles:
            if (form.scale == Vector3::One) return &form.mesh->Tree();
            return &storage.emplace<btScaledBvhTriangleMeshShape>(&form.mesh->Tree(), ToBullet(form.scale));
    }
    return nullptr;
}

}  // namespace engine::physics
