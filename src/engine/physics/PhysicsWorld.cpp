/*
 * Holds the single physics world that lives from Simulation::Start to Simulation::Stop and moves
 * it on by fixed steps. Changed colliders and bodies wait in the stale lists until Current drains
 * them; Get hands out the world without doing so. A step prepares the awake bodies, runs Bullet
 * once if there were any, lets the bodies take in the result and then reports triggers. The layer
 * matrix is read before the world is made, and both the dispatcher and Physics::LayersCollide
 * answer from it.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/Physics.h"
#include "engine/physics/Simulation.h"
#include "engine/platform/Files.h"
#include "engine/types/Data.h"

namespace engine {
namespace physics {
namespace {

/// Bodies within this distance of a change may have been resting on what changed.
constexpr float WakeDistance = 0.05f;
/// Slower impacts do not bounce, so that a bouncy body comes to rest.
constexpr float BounceSpeed = 2;

std::optional<PhysicsWorld> world;
std::array<LayerMask, Layers::Count> ignoredLayers;

// Each rule is entered from both sides, so the matrix stays symmetric and LayersCollide may look
// up either layer first. With "between" holding layer 8 and "and" holding 9 and 10, row 8 gains 9
// and 10, while rows 9 and 10 each gain 8. Rules add up, and pairs that no rule names collide.
void ReadLayerMatrix() {
    const Document document("physics.json", Files::ReadData("physics.json"));
    document.Top().ExpectOnly({"ignore"});
    ignoredLayers = {};
    for (const Data& rule : document.Top()["ignore"].Elements()) {
        rule.ExpectOnly({"between", "and"});
        const auto some = rule["between"].As<LayerMask>(), others = rule["and"].As<LayerMask>();
        for (int layer = 0; layer < Layers::Count; ++layer) {
            if (some.Contains(layer)) ignoredLayers[layer] = ignoredLayers[layer] | others;
            if (others.Contains(layer)) ignoredLayers[layer] = ignoredLayers[layer] | some;
        }
    }
}

// Both user pointers must hold a ColliderProxy, for the casts are unchecked.
bool LayersCollide(const btCollisionObject* a, const btCollisionObject* b) {
    return Physics::LayersCollide(static_cast<ColliderProxy*>(a->getUserPointer())->Layer(),
                                  static_cast<ColliderProxy*>(b->getUserPointer())->Layer());
}

// Keeps the deepest of the contacts Bullet reports, as a push that moves `mover` out of the other
// object.
struct DeepestContact : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* mover = nullptr;
    float depth = 0;
    std::optional<Vector3> push;

    btScalar addSingleResult(btManifoldPoint& contact, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet gives overlap as a negative distance: -0.3 is a depth of 0.3. Contacts across a
        // gap come out below zero here and are dropped, so `push` stays empty if nothing touches.
        if (-contact.getDistance() < depth) return 0;
        depth = -contact.getDistance();
        // The normal points from the second object toward the first, and Bullet may hand over the
        // pair in either order. The sign is turned when `mover` comes second.
        push = FromBullet(contact.m_normalWorldOnB) * (a->getCollisionObject() == mover ? depth : -depth);
        return 0;
    }
};

}  // namespace

bool PhysicsWorld::Dispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    return btCollisionDispatcher::needsCollision(a, b) && LayersCollide(a, b);
}

bool PhysicsWorld::Dispatcher::needsResponse(const btCollisionObject* a, const btCollisionObject* b) {
    return btCollisionDispatcher::needsResponse(a, b) && LayersCollide(a, b);
}

PhysicsWorld::PhysicsWorld() {
    // More than a scene changes in a step, so that moving things in play takes no memory.
    constexpr std::size_t Room = 256;
    for (auto* list : {&staleColliders, &movingObstacles}) list->reserve(Room);
    staleBodies.reserve(Room);
    // Bullet now refreshes the bounds of active objects only, which spares those at rest.
    dynamics.setForceUpdateAllAabbs(false);
    dynamics.getSolverInfo().m_restitutionVelocityThreshold = BounceSpeed;
    // These two callbacks are global to Bullet and replace its products. Frictions of 0.2 and 0.6
    // give 0.4 rather than 0.12, and the bouncier of two surfaces decides the bounce.
    gCalculateCombinedFrictionCallback = [](const btCollisionObject* a, const btCollisionObject* b) {
        return (a->getFriction() + b->getFriction()) / 2;
    };
    gCalculateCombinedRestitutionCallback = [](const btCollisionObject* a, const btCollisionObject* b) {
        return Math::Max(a->getRestitution(), b->getRestitution());
    };
}

// Throws std::bad_optional_access when there is no world, which is why Current can dereference it
// unchecked afterwards.
PhysicsWorld& PhysicsWorld::Get() { return world.value(); }

PhysicsWorld& PhysicsWorld::Current() {
    Get().CatchUp();
    return *world;
}

void PhysicsWorld::CatchUp() {
    // Colliders first: bodies are built from them.
    for (ColliderProxy* collider : staleColliders) collider->Refresh();
    staleColliders.clear();
    for (Body* body : staleBodies) body->Refresh();
    staleBodies.clear();
}

void PhysicsWorld::Step() {
    // An obstacle stays listed until its Halt returns true.
    std::erase_if(movingObstacles, [](ColliderProxy* obstacle) { return obstacle->Halt(); });

    bool anyAwake = false;
    for (Body* body : bodies) {
        if (body->IsAwake()) body->BeforeStep(), anyAwake = true;
    }
    // With zero substeps Bullet advances once by exactly the time given and keeps no clock of its
    // own.
    if (anyAwake) dynamics.stepSimulation(Time::FixedDelta, 0);
    for (Body* body : bodies) body->AfterStep();

    ShowBodies(1);
    CatchUp();
    triggers.Report();
}

void PhysicsWorld::ShowBodies(float blend) {
    for (Body* body : bodies) body->Show(blend);
}

// Goes by bounds, so a body may be woken without having touched what changed.
void PhysicsWorld::WakeBodiesIn(const Bounds& region) const {
    if (bodies.empty()) return;
    ForEachIn(region.Grown(WakeDistance), [](const ColliderProxy& collider) {
        if (collider.IsDynamic()) collider.GetBody()->Object().activate();
    });
}

std::optional<Vector3> PhysicsWorld::Penetration(btCollisionObject& a, btCollisionObject& b) {
    DeepestContact deepest;
    deepest.mover = &a;
    // This asks about the pair directly and does not pass through needsCollision, so the layer
    // matrix has no say in it.
    dynamics.contactPairTest(&a, &b, deepest);
    return deepest.push;
}

std::optional<Vector3> PhysicsWorld::Penetration(const Shape& a, ColliderProxy& b) {
    // The object only points at the shape, so the shape is declared first and outlives it.
    const BulletShape shape(a.form);
    btCollisionObject object;
    object.setCollisionShape(shape.Get());
    object.setWorldTransform(ToBullet(a.position, a.rotation));
    return Penetration(object, b.Object());
}

}  // namespace physics

using physics::PhysicsWorld;

bool Physics::LayersCollide(int a, int b) { return !At(physics::ignoredLayers, a).Contains(b); }
int Physics::ColliderCount() { return PhysicsWorld::Current().tree.m_leaves; }
int Physics::BodyCount() { return CountOf(PhysicsWorld::Get().bodies); }

void Simulation::Start() {
    physics::ReadLayerMatrix();
    physics::world.emplace();
}

void Simulation::Stop() { physics::world.reset(); }
void Simulation::BeginStep() { PhysicsWorld::Current().ShowBodies(1); }
void Simulation::Step() { PhysicsWorld::Current().Step(); }

// The blend is the share of a step that has gone by since the last one: 0.005 s into a step of
// 0.02 s gives 0.25.
void Simulation::Interpolate() {
    const double sinceStep = Time::state.now - Time::state.fixedNow;
    PhysicsWorld::Current().ShowBodies(static_cast<float>(sinceStep / Time::FixedDelta));
}

}  // namespace engine
