/*
 * Works out a collider's shape in world space from its transform and its own fields, and names
 * those fields to the type system. The shape is made anew on every call, so bounds, closest points
 * and triangles can be had without a proxy. Enabling a collider gives it a proxy, which stands for
 * it in the physics world, and disabling destroys that. A changed setting goes through Reshape,
 * which marks the proxy for a later rebuild, so several changes in a row cost one.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/Body.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Lifecycle.h"

namespace engine {

using physics::Shape;

void PhysicMaterial::Describe(TypeBuilder<PhysicMaterial>& type) {
    type.Field("friction", &PhysicMaterial::friction).AtLeast(0);
    type.Field("bounciness", &PhysicMaterial::bounciness).Range(0, 1);
}

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::Describe(TypeBuilder<Collider>& type) {
    type.Property("isTrigger", &Collider::IsTrigger, &Collider::SetTrigger);
    type.Property("material", &Collider::SharedMaterial, &Collider::SetSharedMaterial);
}

void Collider::SetTrigger(bool trigger) {
    // The exchange hands back the old value, so setting the same one again asks for no rebuild.
    if (std::exchange(isTrigger, trigger) != trigger) Reshape();
}

Ref<Rigidbody> Collider::AttachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }
Bounds Collider::WorldBounds() const { return WorldShape().GetBounds(); }
Vector3 Collider::ClosestPoint(Vector3 point) const { return WorldShape().ClosestPoint(point); }

void Collider::AppendWorldTriangles(std::vector<Vector3>& corners) const {
    const Shape shape = WorldShape();
    std::vector<physics::Triangle> triangles;
    // The region must take in the whole surface; the margin of 1 keeps triangles that lie right on
    // the bounds well inside it.
    shape.AppendTriangles(shape.GetBounds().Grown(1), triangles);
    for (const auto& [a, b, c] : triangles) corners.insert(corners.end(), {a, b, c});
}

void Collider::OnEnable() {
    Lifecycle::NoteTurnover();
    proxy = std::make_unique<physics::ColliderProxy>(*this);
}
void Collider::OnDisable() { proxy.reset(); }

void Collider::Reshape() {
    // With no proxy there is nothing to mark: the one that OnEnable makes will start from scratch.
    if (proxy) proxy->Invalidate(true);
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& type) {
    type.Base<Collider>();
    type.Property("center", &BoxCollider::Center, &BoxCollider::SetCenter);
    type.Property("size", &BoxCollider::Size, &BoxCollider::SetSize);
}

Shape BoxCollider::WorldShape() const {
    const Transform& transform = GetTransform();
    return Shape::Box(transform.TransformPoint(center), Scaled(size, transform.WorldScale()), transform.Rotation());
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& type) {
    type.Base<Collider>();
    type.Property("center", &SphereCollider::Center, &SphereCollider::SetCenter);
    type.Property("radius", &SphereCollider::Radius, &SphereCollider::SetRadius);
}

Shape SphereCollider::WorldShape() const {
    const Transform& transform = GetTransform();
    const Vector3 scale = Abs(transform.WorldScale());
    // The scale is taken without its sign, for mirrored objects: (1, -3, 2) makes a radius of 0.5
    // into 1.5.
    const float largest = std::max({scale.x, scale.y, scale.z});
    return Shape::Capsule(transform.TransformPoint(center), radius * largest, 0, transform.Rotation());
}

void Describe(TypeBuilder<CapsuleCollider::Axis>& type) {
    using enum CapsuleCollider::Axis;
    type.Values({{"X", X}, {"Y", Y}, {"Z", Z}});
}

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& type) {
    type.Base<Collider>();
    type.Property("center", &CapsuleCollider::Center, &CapsuleCollider::SetCenter);
    type.Property("radius", &CapsuleCollider::Radius, &CapsuleCollider::SetRadius);
    type.Property("height", &CapsuleCollider::Height, &CapsuleCollider::SetHeight);
    type.Property("direction", &CapsuleCollider::Direction, &CapsuleCollider::SetDirection);
}

Shape CapsuleCollider::WorldShape() const {
    const Transform& transform = GetTransform();
    const Vector3 scale = Abs(transform.WorldScale());
    const int axis = static_cast<int>(direction);
    // The two axes other than its own, wrapping round: for Y, which is 1, they are 2 and 0. A
    // scale of (2, 5, 3) then multiplies the radius by 3 and the height by 5.
    const float across = Math::Max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    Vector3 along;
    along[axis] = 1;
    // The capsule is first turned from Up onto its chosen axis, and then along with the object.
    return Shape::Capsule(transform.TransformPoint(center), radius * across, height * scale[axis],
                          transform.Rotation() * Quaternion::FromTo(Vector3::Up, along));
}

void MeshCollider::Describe(TypeBuilder<MeshCollider>& type) {
    type.Base<Collider>();
    type.Property("mesh", &MeshCollider::SharedMesh, &MeshCollider::SetSharedMesh);
    type.Property("convex", &MeshCollider::IsConvex, &MeshCollider::SetConvex);
}

Ref<Mesh> MeshCollider::SharedMesh() const { return mesh; }
void MeshCollider::SetSharedMesh(Ref<Mesh> value) { mesh = value, Reshape(); }

Shape MeshCollider::WorldShape() const {
    const Transform& transform = GetTransform();
    // Without a mesh the shape is of no kind, which keeps the proxy out of the tree and the
    // simulation.
    if (!mesh) return {.position = transform.Position()};
    return Shape::OfMesh(*mesh, convex, transform.Position(), transform.Rotation(), transform.WorldScale());
}

void TerrainCollider::Describe(TypeBuilder<TerrainCollider>& type) { type.Base<MeshCollider>(); }

}  // namespace engine
