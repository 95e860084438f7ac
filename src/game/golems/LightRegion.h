/*
 * Describes a lit circle as a centre and radius on the ground plane, and ties its registration to
 * being enabled. Disabling and destroying both end in Deregister.
 */
#pragma once

#include "engine/physics/Collider.h"

/// A lit circle of ground, which golems fear. Heights never count.
class LightRegion : public engine::Component {
public:
    engine::Ref<engine::SphereCollider> sphereCollider;
    bool canPetrifyGolems = true;

    static void Describe(engine::TypeBuilder<LightRegion>& type);

    void OnCreate();
    void OnEnable() { Register(); }
    void OnDisable() { Deregister(); }
    void OnDestroy() { Deregister(); }

    // Only the local x scale counts: a collider radius of 2 at scale 3 gives 6.
    float Radius() const { return sphereCollider->Radius() * GetTransform().LocalScale().x; }
    engine::Vector2 Center() const { return engine::XZ(GetTransform().Position()); }
    engine::Vector2 FindNearestPointOnEdge(engine::Vector2 point, float extraRadius) const;

private:
    void Register();
    void Deregister();
};
