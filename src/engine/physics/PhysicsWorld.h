#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include "engine/physics/Body.h"
#include "engine/physics/TriggerTracker.h"

namespace engine::physics {

/// Everything that is switched on. Colliders and bodies only note that they have changed; `Current` catches up.
class PhysicsWorld {
    /// Applies the layer matrix at each step, since an object may change its layer unannounced.
    class Dispatcher : public btCollisionDispatcher {
    public:
        using btCollisionDispatcher::btCollisionDispatcher;

        bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
        bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override;
    };

    btDefaultCollisionConfiguration configuration;
    Dispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;

public:
    PhysicsWorld();

    static PhysicsWorld& Get();
    /// The same, with every change taken in.
    static PhysicsWorld& Current();

    void Step();
    void ShowBodies(float blend);

    /// Calls `visit(ColliderProxy&)` for each collider whose bounds touch `region`.
    template <class Visit> void ForEachIn(const Bounds& region, Visit&& visit) const {
        if (tree.m_root) ForEachBelow(*tree.m_root, region, visit);
    }
    void WakeBodiesIn(const Bounds& region) const;
    /// The shortest move that takes `a` out of `b`; none if they do not overlap.
    std::optional<Vector3> Penetration(btCollisionObject& a, btCollisionObject& b);
    std::optional<Vector3> Penetration(const Shape& a, ColliderProxy& b);

    static Bounds BoundsOf(const btDbvtNode& node) {
        return {FromBullet(node.volume.Mins()), FromBullet(node.volume.Maxs())};
    }

    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
    btDbvt tree;  ///< Its leaves hold the colliders.
    TriggerTracker triggers;
    std::vector<Body*> bodies, staleBodies;
    std::vector<ColliderProxy*> staleColliders, movingObstacles;

private:
    template <class Visit> static void ForEachBelow(const btDbvtNode& node, const Bounds& region, Visit& visit) {
        if (!BoundsOf(node).Intersects(region)) return;
        if (node.isleaf()) return visit(*static_cast<ColliderProxy*>(node.data));
        ForEachBelow(*node.childs[0], region, visit);
        ForEachBelow(*node.childs[1], region, visit);
    }

    void CatchUp();
};

}  // namespace engine::physics
