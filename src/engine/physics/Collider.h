#pragma once

#include "engine/assets/Asset.h"
#include "engine/math/Geometry.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class Mesh;
class Rigidbody;

namespace physics {
class ColliderProxy;
struct Shape;
}  // namespace physics

/// What a surface is like to slide and bounce on. Two surfaces have the mean of their frictions and the greater
/// of their bounces.
class PhysicMaterial : public Asset {
public:
    static constexpr float DefaultFriction = 0.6f;

    float friction = DefaultFriction;
    float bounciness = 0;

    static void Describe(TypeBuilder<PhysicMaterial>& type);
};

/// A solid or a trigger volume that follows its transform. It is part of the nearest `Rigidbody` on or above its
/// object, if there is one.
///
/// A trigger reports the colliders it overlaps, other triggers too, provided that one of the two is part of a rigid
/// body (a kinematic one will do) or is a `CharacterController`. The objects of both colliders and of their bodies
/// get the callbacks. An overlap also ends when a collider is switched off or the last trigger turns solid.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    static void Describe(TypeBuilder<Collider>& type);

    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool trigger);
    Ref<PhysicMaterial> SharedMaterial() const { return material; }
    void SetSharedMaterial(Ref<PhysicMaterial> shared) { material = shared, Reshape(); }

    Ref<Rigidbody> AttachedRigidbody() const;

    // These work whether or not the collider is switched on.

    Bounds WorldBounds() const;
    /// `point` itself if that is inside. A mesh that is not convex has no inside.
    Vector3 ClosestPoint(Vector3 point) const;
    /// Adds three world-space corners for each triangle of the surface; round shapes are approximated.
    /// Cross(b - a, c - a) points outward.
    void AppendWorldTriangles(std::vector<Vector3>& corners) const;

    void OnEnable();
    void OnDisable();

protected:
    /// To be called after anything that `WorldShape` depends on has changed.
    void Reshape();

private:
    friend class physics::ColliderProxy;

    virtual physics::Shape WorldShape() const = 0;

    bool isTrigger = false;
    Ref<PhysicMaterial> material;
    std::unique_ptr<physics::ColliderProxy> proxy;  ///< Exists while the collider is switched on.
};

class BoxCollider : public Collider {
public:
    static void Describe(TypeBuilder<BoxCollider>& type);

    Vector3 Center() const { return center; }
    void SetCenter(Vector3 value) { center = value, Reshape(); }
    Vector3 Size() const { return size; }
    void SetSize(Vector3 value) { size = value, Reshape(); }

private:
    physics::Shape WorldShape() const override;

    Vector3 center;
    Vector3 size = Vector3::One;
};

/// Stays round under any scale: the largest axis counts.
class SphereCollider : public Collider {
public:
    static void Describe(TypeBuilder<SphereCollider>& type);

    Vector3 Center() const { return center; }
    void SetCenter(Vector3 value) { center = value, Reshape(); }
    float Radius() const { return radius; }
    void SetRadius(float value) { radius = value, Reshape(); }

private:
    physics::Shape WorldShape() const override;

    Vector3 center;
    float radius = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    enum class Axis { X, Y, Z };

    static void Describe(TypeBuilder<CapsuleCollider>& type);

    Vector3 Center() const { return center; }
    void SetCenter(Vector3 value) { center = value, Reshape(); }
    float Radius() const { return radius; }
    void SetRadius(float value) { radius = value, Reshape(); }
    /// From tip to tip.
    float Height() const { return height; }
    void SetHeight(float value) { height = value, Reshape(); }
    Axis Direction() const { return direction; }
    void SetDirection(Axis value) { direction = value, Reshape(); }

private:
    physics::Shape WorldShape() const override;

    Vector3 center;
    float radius = 0.5f;
    float height = 2;
    Axis direction = Axis::Y;
};

void Describe(TypeBuilder<CapsuleCollider::Axis>& type);

/// The triangles of a mesh, solid from both sides, or their convex hull. On a rigid body that is not kinematic it is
/// always the hull that collides.
class MeshCollider : public Collider {
public:
    static void Describe(TypeBuilder<MeshCollider>& type);

    Ref<Mesh> SharedMesh() const;
    /// Set it again after changing the mesh's vertices.
    void SetSharedMesh(Ref<Mesh> value);
    bool IsConvex() const { return convex; }
    void SetConvex(bool value) { convex = value, Reshape(); }

private:
    physics::Shape WorldShape() const override;

    Ref<Mesh> mesh;
    bool convex = false;
};

/// The mesh that is a level's ground. A character found stuck in it is always lifted out, never pushed under.
class TerrainCollider : public MeshCollider {
public:
    static void Describe(TypeBuilder<TerrainCollider>& type);
};

}  // namespace engine
