/*
 * Ties a Rigidbody to a Bullet body and carries poses between the two. Changes to the transform or
 * the colliders only mark the body stale; Refresh then adopts a pose set from outside and, if
 * asked, rebuilds shape and mass. For a simulation step, BeforeStep turns forces and drag into
 * velocities, AfterStep records the new pose, and Show blends the last two poses into the
 * transform. The poses kept here are the object's, while Bullet's are those of the centre of mass,
 * so Place and AfterStep convert between them.
 */
#include "engine/physics/Body.h"

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Lifecycle.h"

namespace engine::physics {
namespace {

/// A body that stays slower than this, in units or radians a second, falls asleep.
constexpr float SleepSpeed = 0.1f;
/// A collider that has shifted by less than this against its body has only been rounded differently.
constexpr float ShiftTolerance = 0.005f;
// Measured on the cosine of half the angle between two rotations, so this lets about 0.16 degrees
// pass.
constexpr float TurnTolerance = 1e-6f;

/// One for each free axis and zero for each frozen one; `firstBit` is the flag of x.
btVector3 FreeAxes(RigidbodyConstraints constraints, RigidbodyConstraints firstBit) {
    // The flags of y and z must be the next two bits after that of x. The shift binds before the
    // `&`.
    const auto isFree = [&](int axis) { return !(static_cast<int>(constraints) & static_cast<int>(firstBit) << axis); };
    return btVector3(isFree(0), isFree(1), isFree(2));
}

Bounds LocalBoundsOf(const btCollisionShape& shape) {
    btVector3 min, max;
    shape.getAabb(btTransform::getIdentity(), min, max);
    return {FromBullet(min), FromBullet(max)};
}

}  // namespace

Body::Body(Rigidbody& rigidbody) : rigidbody(rigidbody) {
    // Without this flag, addRigidBody would overwrite the gravity that ApplySettings has just set.
    object.setFlags(BT_DISABLE_WORLD_GRAVITY);
    object.setSleepingThresholds(SleepSpeed, SleepSpeed);
    previous = current = shown = TransformPose();
    rigidbody.GetTransform().AddWatcher(*this);
    PhysicsWorld::Get().bodies.push_back(this);
    RegroupColliders();
    Invalidate(true);
}

Body::~Body() {
    // Each LeaveBody must take its proxy off the list, or the loop would not end. Colliders that
    // leave can mark the body stale, so the stale list is cleared last.
    PhysicsWorld& world = PhysicsWorld::Get();
    while (!colliders.empty()) colliders.back()->LeaveBody();
    LeaveSimulation();
    rigidbody.GetTransform().RemoveWatcher(*this);
    std::erase(world.bodies, this);
    if (isStale) std::erase(world.staleBodies, this);
}

Vector3 Body::ClosestPoint(Vector3 point) const {
    std::optional<Vector3> best;
    for (const Piece& piece : pieces) {
        const Vector3 closest = piece.collider->GetShape().ClosestPoint(point);
        if (!best || DistanceSquared(closest, point) < DistanceSquared(*best, point)) best = closest;
    }
    return best.value_or(FromBullet(object.getCenterOfMassPosition()));
}

void Body::Add(ColliderProxy& collider) {
    colliders.push_back(&collider);
    if (!collider.GetCollider().IsTrigger()) Invalidate(true);
}

void Body::Remove(ColliderProxy& collider) {
    std::erase(colliders, &collider);
    // Asks the pieces, not the trigger flag, which may have changed since they were gathered.
    if (std::ranges::count(pieces, &collider, &Piece::collider) > 0) Invalidate(true);
}

void Body::CheckPiece(const ColliderProxy& collider) {
    const auto piece = std::ranges::find(pieces, &collider, &Piece::collider);
    if (piece == pieces.end()) return;
    const Pose pose = LocalPoseOf(collider);
    // A quaternion and its negative are the same rotation, hence the absolute value.
    const bool turned = std::abs(Dot(pose.rotation, piece->pose.rotation)) < 1 - TurnTolerance;
    if (turned || !Near(pose.position, piece->pose.position, ShiftTolerance)) Invalidate(true);
}

void Body::RegroupColliders() const {
    Lifecycle::NoteTurnover();
    for (const Ref<Collider>& collider : rigidbody.Owner().GetComponentsInChildren<Collider>()) {
        if (ColliderProxy* proxy = ColliderProxy::Of(*collider)) proxy->Invalidate(true);
    }
}

void Body::Invalidate(bool reshape) {
    // A request to reshape sticks until the next Refresh, even if plain ones follow. The body is
    // queued once, however many requests come.
    needsRebuild |= reshape;
    if (!std::exchange(isStale, true)) PhysicsWorld::Get().staleBodies.push_back(this);
}

void Body::Refresh() {
    // Lowered first, so that a change made during the refresh queues the body again.
    isStale = false;
    // Must come before Rebuild, which places the body at `current`.
    FollowTransform();
    if (std::exchange(needsRebuild, false)) Rebuild();
}

Body::Pose Body::TransformPose() const {
    const Transform& transform = rigidbody.GetTransform();
    return {transform.LocalToWorld().Position(), transform.Rotation()};
}

Body::Pose Body::LocalPoseOf(const ColliderProxy& collider) const {
    const Pose pose = TransformPose();
    const Shape& shape = collider.GetShape();
    const Quaternion back = Inverse(pose.rotation);
    return {back * (shape.position - pose.position), Normalized(back * shape.rotation)};
}

void Body::FollowTransform() {
    const Pose pose = TransformPose();
    if (!IsDynamic()) previous = current = shown = pose;
    if (pose == shown || !IsFinite(pose.position)) return;

    // The transform may hold a blended pose that lags behind `current`. Taking over only the part
    // that was changed lets a caller set the position without throwing the simulated rotation
    // back.
    if (pose.position != shown.position) previous.position = current.position = pose.position;
    if (pose.rotation != shown.rotation) previous.rotation = current.rotation = pose.rotation;
    shown = pose;
    if (!object.isInWorld()) return;

    btVector3 min, max;
    object.getAabb(min, max);
    // Sleeping bodies that rested on this one would otherwise hang in the air. The box is that of
    // the old place, so it has to be read before Place.
    PhysicsWorld::Get().WakeBodiesIn({FromBullet(min), FromBullet(max)});
    Place();
}

void Body::Place() {
    object.setCenterOfMassTransform(ToBullet(current.position + current.rotation * centerOfMass, current.rotation));
    object.activate();
}

void Body::GatherPieces() {
    // A fixed order keeps the result independent of the order in which colliders were added; the
    // first piece also lends its surface to the whole body.
    std::ranges::sort(colliders, {}, [](const ColliderProxy* proxy) { return proxy->GetCollider().InstanceId(); });
    for (ColliderProxy* collider : colliders) {
        Shape::Form form = collider->GetShape().form;
        if (collider->GetCollider().IsTrigger() || form.kind == Shape::Kind::None) continue;
        // Bullet's triangle meshes are for bodies that do not move, so a dynamic one gets the
        // hull.
        if (form.kind == Shape::Kind::Triangles) form.kind = Shape::Kind::Hull;
        if (pieces.empty()) collider->LendSurface(object);
        pieces.push_back({collider, LocalPoseOf(*collider), std::make_unique<BulletShape>(form)});
    }
}

btCollisionShape& Body::JoinPieces() {
    // Each piece weighs as much as the box around it.
    Vector3 moment;
    float volume = 0;
    for (const Piece& piece : pieces) {
        const Bounds box = LocalBoundsOf(*piece.shape->Get());
        const float weight = box.Size().x * box.Size().y * box.Size().z;
        moment += (piece.pose.position + piece.pose.rotation * box.Center()) * weight;
        volume += weight;
    }
    // Pieces of weight 1 at x = 0 and weight 3 at x = 4 give a moment of 12 over a volume of 4, so
    // the centre is at x = 3.
    centerOfMass = moment / volume;
    if (pieces.empty()) return placeholder;

    const Piece& first = pieces.front();
    // Bullet puts the shape's origin at the centre of mass, with the body's rotation. A lone piece
    // can be used directly only if it is neither shifted nor turned against that; otherwise a
    // compound carries the offset.
    const bool isCentered =
        Near(first.pose.position, centerOfMass, ShiftTolerance) && std::abs(first.pose.rotation.w) > 1 - TurnTolerance;
    if (pieces.size() == 1 && isCentered) return *first.shape->Get();

    compound.emplace(false);
    for (const Piece& piece : pieces) {
        compound->addChildShape(ToBullet(piece.pose.position - centerOfMass, piece.pose.rotation), piece.shape->Get());
    }
    return *compound;
}

void Body::Rebuild() {
    Lifecycle::NoteTurnover();
    // Comes first because the old shape and its pieces are about to be replaced.
    LeaveSimulation();
    // A kinematic body stays out of the simulation without pieces, and is at rest should it turn
    // dynamic later.
    if (!IsDynamic()) {
        object.clearForces();
        return SetVelocities({0, 0, 0}, {0, 0, 0});
    }

    GatherPieces();
    btCollisionShape& shape = JoinPieces();
    btVector3 inertia;
    shape.calculateLocalInertia(rigidbody.Mass(), inertia);
    object.setCollisionShape(&shape);
    object.setMassProps(rigidbody.Mass(), inertia);
    // Needs the centre of mass from JoinPieces and the inertia set just above, from which Bullet
    // works out the world tensor that BeforeStep reads.
    Place();
    ApplySettings();
    // With no pieces the placeholder sphere is still the shape, but the empty mask keeps it from
    // hitting anything.
    const int collidesWith = pieces.empty() ? 0 : btBroadphaseProxy::AllFilter;
    PhysicsWorld::Get().dynamics.addRigidBody(&object, btBroadphaseProxy::DefaultFilter, collidesWith);
}

void Body::LeaveSimulation() {
    if (object.isInWorld()) PhysicsWorld::Get().dynamics.removeRigidBody(&object);
    // The object lets go of its shape before the compound and the pieces are destroyed, as it
    // holds only a pointer.
    object.setCollisionShape(&placeholder);
    compound.reset();
    pieces.clear();
}

void Body::ApplySettings() {
    object.setGravity(ToBullet(rigidbody.UseGravity() ? Physics::Gravity : Vector3::Zero));
    object.setLinearFactor(FreeAxes(rigidbody.Constraints(), RigidbodyConstraints::FreezePositionX));
    object.setAngularFactor(FreeAxes(rigidbody.Constraints(), RigidbodyConstraints::FreezeRotationX));
    object.activate();
    // Sent through the new factors, so that motion along a newly frozen axis ends at once.
    SetVelocities(object.getLinearVelocity(), object.getAngularVelocity());
}

void Body::SetVelocities(const btVector3& linear, const btVector3& angular) {
    object.setLinearVelocity(linear * object.getLinearFactor());
    object.setAngularVelocity(angular * object.getAngularFactor());
}

void Body::BeforeStep() {
    // Forces are folded in here, not left to Bullet, so that drag and the limit on spin apply to what they add.
    const btVector3 linear =
        object.getLinearVelocity() + object.getTotalForce() * object.getInvMass() * Time::FixedDelta;
    const btVector3 angular =
        object.getAngularVelocity() + object.getInvInertiaTensorWorld() * object.getTotalTorque() * Time::FixedDelta;
    // Bullet would otherwise add the same forces again during the step.
    object.clearForces();

    // A drag of 2 over a step of 0.02 seconds keeps 0.96 of the speed. The clamp makes a huge drag
    // stop the body, not reverse it.
    const auto kept = [](float drag) { return Math::Clamp01(1 - drag * Time::FixedDelta); };
    const Vector3 spin = ClampLength(FromBullet(angular) * kept(rigidbody.angularDrag), rigidbody.maxAngularVelocity);
    SetVelocities(linear * kept(rigidbody.drag), ToBullet(spin));
}

void Body::AfterStep() {
    // Done even for a sleeping body, so that both poses become equal and Show settles on the final
    // one.
    previous = current;
    if (!IsAwake()) return;
    current.rotation = Normalized(FromBullet(object.getOrientation()));
    // Undoes the offset that Place added.
    current.position = FromBullet(object.getCenterOfMassPosition()) - current.rotation * centerOfMass;
    if (current != previous) showsCurrent = false;
}

void Body::Show(float blend) {
    // From x = 2 to x = 4, a blend of 0.25 shows 2.5. Once the current pose is shown, a resting
    // body no longer touches its transform.
    const bool wantsCurrent = blend >= 1 || previous == current;
    if (!IsDynamic() || (wantsCurrent && showsCurrent)) return;

    Transform& transform = rigidbody.GetTransform();
    transform.SetPosition(wantsCurrent ? current.position : Lerp(previous.position, current.position, blend));
    transform.SetRotation(wantsCurrent ? current.rotation : Lerp(previous.rotation, current.rotation, blend));
    // Read back, not copied, because FollowTransform compares exactly and would take any rounding
    // for a move from outside.
    shown = TransformPose();
    showsCurrent = wantsCurrent;
}

}  // namespace engine::physics
