/*
 * Keeps a collider's entry in the query tree and the simulation in step with its transform and
 * settings. Changes are not applied when they happen: Invalidate puts the proxy on the world's
 * stale list, and Refresh later compares the new shape and body with the old ones. It then either
 * leaves and enters again, or just moves the pose, which can also give an obstacle the velocity
 * that carries things along.
 */
#include "engine/physics/ColliderProxy.h"

#include <LinearMath/btTransformUtil.h>

#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Lifecycle.h"

namespace engine::physics {
namespace {

/// An obstacle that moves faster than this has been put somewhere else, and flings nothing.
constexpr float TeleportSpeed = 100;

btDbvtVolume VolumeOf(const Bounds& bounds) { return btDbvtVolume::FromMM(ToBullet(bounds.min), ToBullet(bounds.max)); }

}  // namespace

ColliderProxy::ColliderProxy(Collider& collider)
    : collider(collider), isCharacter(dynamic_cast<CharacterController*>(&collider) != nullptr) {
    // Asleep, so that Bullet neither works out its velocity nor keeps awake what rests on it.
    object.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    object.forceActivationState(ISLAND_SLEEPING);
    collider.GetTransform().AddWatcher(*this);
    Invalidate(true);
}

ColliderProxy::~ColliderProxy() {
    PhysicsWorld& world = PhysicsWorld::Get();
    // The tree, the two lists and the body work with plain pointers to this proxy, so it has to be
    // taken out of them before its memory goes.
    Leave();
    collider.GetTransform().RemoveWatcher(*this);
    if (isStale) std::erase(world.staleColliders, this);
    if (isMoving) std::erase(world.movingObstacles, this);
    world.triggers.Forget(*this);
}

bool ColliderProxy::IsDynamic() const { return body && body->IsDynamic(); }

void ColliderProxy::OnTransformChanged() {
    movedInFrame = Time::FrameCount();
    moveTime = Time::Delta();
    Invalidate(false);
}

void ColliderProxy::Invalidate(bool afresh) {
    // Added to the flag, not assigned, so that a mere move cannot cancel a rebuild already asked
    // for. The exchange keeps the proxy from being listed twice.
    startsAfresh |= afresh;
    if (!std::exchange(isStale, true)) PhysicsWorld::Get().staleColliders.push_back(this);
}

void ColliderProxy::Refresh() {
    isStale = false;
    collider.GetTransform().PoseVersion();  // Asks to hear of the next change.
    Shape now = collider.WorldShape();
    // With NaN or infinity in its position the collider gets an empty shape, and so is out of the
    // world until a later refresh finds a finite one.
    if (!IsFinite(now.position)) now = {};
    Body* const owner = Body::Of(collider.AttachedRigidbody());

    // The exchange comes first in the condition, so the flag is cleared whichever test decides.
    if (std::exchange(startsAfresh, false) || owner != body || now.form != shape.form) {
        Lifecycle::NoteTurnover();
        // Leaving needs the old bounds and body, and takes the object out of the world before its
        // Bullet shape is replaced.
        Leave();
        if (now.form != shape.form) bulletShape.Set(now.form);
        shape = std::move(now);
        body = owner;
        Enter();
    } else if (leaf && (now.position != shape.position || now.rotation != shape.rotation)) {
        MoveTo(now);
    } else {
        return;
    }
    PhysicsWorld::Get().triggers.Retest(*this);
}

void ColliderProxy::Enter() {
    // Joins the body even with an empty shape; Leave removes it again without asking about the
    // shape.
    if (body) body->Add(*this);
    if (shape.Is(Shape::Kind::None)) return;

    PhysicsWorld& world = PhysicsWorld::Get();
    bounds = shape.GetBounds();
    leaf = world.tree.insert(VolumeOf(bounds), this);
    object.setCollisionShape(bulletShape.Get());
    object.setWorldTransform(ToBullet(shape.position, shape.rotation));
    if (collider.IsTrigger() || IsDynamic()) return;

    LendSurface(object);
    world.dynamics.addCollisionObject(&object, btBroadphaseProxy::StaticFilter, ~btBroadphaseProxy::StaticFilter);
    world.WakeBodiesIn(bounds);
}

void ColliderProxy::Leave() {
    PhysicsWorld& world = PhysicsWorld::Get();
    const bool wasObstacle = object.isInWorld();
    if (leaf) world.tree.remove(std::exchange(leaf, nullptr));
    if (wasObstacle) world.dynamics.removeCollisionObject(&object);
    if (wasObstacle || IsDynamic()) world.WakeBodiesIn(bounds);
    if (body) std::exchange(body, nullptr)->Remove(*this);
}

void ColliderProxy::LeaveBody() {
    Leave();
    Invalidate(true);
}

void ColliderProxy::MoveTo(const Shape& moved) {
    PhysicsWorld& world = PhysicsWorld::Get();
    const btTransform from = object.getWorldTransform();
    const Bounds before = bounds;
    shape.position = moved.position;
    shape.rotation = moved.rotation;
    bounds = shape.GetBounds();
    btDbvtVolume volume = VolumeOf(bounds);
    world.tree.update(leaf, volume);
    object.setWorldTransform(ToBullet(shape.position, shape.rotation));

    if (IsDynamic()) body->CheckPiece(*this);
    if (!object.isInWorld()) return;
    world.dynamics.updateSingleAabb(&object);
    // Both places: what rested on it may have to fall, and what it has moved into may have to give
    // way.
    world.WakeBodiesIn(before);
    world.WakeBodiesIn(bounds);
    if (isCharacter || moveTime <= 0) return;

    // With a velocity, friction carries along whatever rests on it.
    btVector3 linear, angular;
    // A move of 0.1 in 0.02 seconds gives a speed of 5. A move of 3 gives 150, which is above
    // TeleportSpeed and is not passed on.
    btTransformUtil::calculateVelocity(from, object.getWorldTransform(), moveTime, linear, angular);
    if (linear.length() > TeleportSpeed) return;
    object.setLinearVelocity(linear);
    object.setAngularVelocity(angular);
    if (!std::exchange(isMoving, true)) world.movingObstacles.push_back(this);
}

bool ColliderProxy::Halt() {
    // Having moved in frame 10, it still counts as moving in frame 11 and halts in frame 12.
    if (Time::FrameCount() - movedInFrame <= 1) return false;
    object.setLinearVelocity({0, 0, 0});
    object.setAngularVelocity({0, 0, 0});
    isMoving = false;
    return true;
}

void ColliderProxy::LendSurface(btCollisionObject& to) {
    const Ref<PhysicMaterial> material = collider.SharedMaterial();
    to.setFriction(material ? material->friction : PhysicMaterial::DefaultFriction);
    to.setRestitution(material ? material->bounciness : 0);
    to.setUserPointer(this);
}

}  // namespace engine::physics
