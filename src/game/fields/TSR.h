#pragma once

#include "core/events/SafeAction.h"
#include "engine/math/Color.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/fields/TSRProperties.h"

namespace Tessarine {

class TSR;

enum class Shape { Sphere = 0, Capsule = 1, Raycast = 2, Box = 3 };

enum class ForceType {
    ForceAtPosition = 0,          ///< As `Force`, but applied at the force position, so that it also turns the body.
    Force = 1,                    ///< Grows with the distance from the force position, like a spring.
    Torque = 2,                   ///< About the field's right.
    ExplosionForce = 3,           ///< Fades to nothing at `Size`.
    GravitationalAttraction = 4,  ///< Falls with the square of the distance.
};

void Describe(engine::TypeBuilder<Shape>& type);
void Describe(engine::TypeBuilder<ForceType>& type);

using ApplyTSREvent =
    VelmoraCore::Utility::SafeAction<engine::Ref<TSR>, engine::Ref<engine::Rigidbody>, engine::Ref<engine::Collider>>;

/// A gravity-force field: in each physics step it pushes, pulls or spins the rigid bodies within its shape, once for
/// each of their colliders. The player's magnet lifts things with one.
class TSR : public engine::Component {
public:
    static constexpr std::string_view TessarineLineName = "Tessarine_LineDisplay";
    /// How many pushes the field that stepped last gave to bodies that are not kinematic.
    static inline int ForceApplied = 0;
    /// Raised after every push.
    static inline ApplyTSREvent OnApplyTSREvent;

    bool Enable = true;
    Shape _shape = Shape::Sphere;
    ForceType _forceType = ForceType::ForceAtPosition;
    engine::ForceMode _forceMode = engine::ForceMode::Force;
    bool _projectForward = false;  ///< Pushes along the field's forward, as a ray always does.
    float Size = 5;                ///< The radius of the sphere; how far the capsule and the ray reach.
    float CapsuleRadius = 2;
    engine::Vector3 BoxSize{5, 5, 5};  ///< Half-extents.
    float ForcePower = 10;             ///< Above zero it pushes, below zero it pulls, and at zero it rests.
    float VelocityDamping = 0;
    float AngularVelocityDamping = 0;

    TransformProperties _transformProperties;
    ForcePositionProperties _forcePositionProperties;
    ForceTypeProperties _forceTypeProperties;
    FilterProperties _filterProperties;
    EventProperties _eventProperties;
    DrawGravityProperties _drawGravityProperties;
    MemoryProperties _memoryProperties;

    bool isSelected = false;  ///< Highlights its gizmos.
    engine::Color DebugGravityLineColorA = engine::Color::Clear, DebugGravityLineColorB = engine::Color::Clear;

    static void Describe(engine::TypeBuilder<TSR>& type);
    /// A new object with a field that is ready to show its lines.
    static engine::SceneObject& CreateTSR();

    void OnCreate() { MakeBuffers(); }
    void OnFixedStep();
    void OnFrame();
    void OnLateFrame();
    void OnDrawGizmos();

    // What the latest search found: colliders for a sphere or a box, hits for a capsule or a ray.
    int ColliderListCount() const { return colliderListCount; }
    int RaycastHitListCount() const { return raycastHitListCount; }
    const std::vector<engine::RaycastHit>& RaycastHitList() const { return raycastHitList; }

    /// The bodies that the field would move if its object were switched on; none while it is. Only a capsule field
    /// searches anew.
    void GetLiftTransforms(std::vector<engine::Ref<engine::Transform>>& objects);
    /// The bodies that are not kinematic and that its latest pass moved, each once; none while it rests.
    void GetHeldBodies(std::vector<engine::Ref<engine::Rigidbody>>& bodies) const;
    /// Where the force on this body starts, `heightOffset` off the closest collider; none if no collider is on.
    std::optional<engine::Vector3> ClosestForcePosition(const engine::Rigidbody& body, const engine::Collider& coll,
                                                        float heightOffset) const;
    void SetupDebugColors();

    /// Infinitely far away if none of the colliders is switched on.
    static engine::Vector3 FindClosestPoints(engine::Vector3 point,
                                             std::span<const engine::Ref<engine::Collider>> closestColliders);
    static engine::Vector3 FindClosestPoints(engine::Vector3 point, const engine::Collider* closestCollider);
    /// `a` moved `x` units toward `b`.
    static engine::Vector3 GetVectorHeightOffset(engine::Vector3 a, engine::Vector3 b, float x);

private:
    bool IsCast() const { return _shape == Shape::Capsule || _shape == Shape::Raycast; }
    bool IsProjected() const { return _projectForward || _shape == Shape::Raycast; }
    int FoundCount() const { return IsCast() ? raycastHitListCount : colliderListCount; }
    engine::Ref<engine::Collider> Found(int index) const;
    /// The collider's body, if it has one that the filters accept.
    engine::Ref<engine::Rigidbody> AcceptedBody(engine::Ref<engine::Collider> coll) const;
    /// The same for a collider that is no trigger, if the body is not kinematic either.
    engine::Ref<engine::Rigidbody> MovableBody(engine::Ref<engine::Collider> coll) const;

    void MakeBuffers();
    void Search();
    void CalculateAndEstimateForce();
    void Announce(engine::Ref<engine::Rigidbody> body, engine::Ref<engine::Collider> coll);

    void ApplyForce(engine::Rigidbody& body, const engine::Transform& trans, const engine::Collider& coll);
    engine::Vector3 SpringForce(const engine::Rigidbody& body, engine::Vector3 from,
                                const engine::Transform& trans) const;
    void ApplyTSRForceAtPosition(engine::Rigidbody& body, engine::Vector3 from, const engine::Transform& trans) const;
    void ApplyTSRForce(engine::Rigidbody& body, engine::Vector3 from, const engine::Transform& trans);
    void ApplyTSRTorque(engine::Rigidbody& body, const engine::Transform& trans) const;
    void ApplyTSRExplosionForce(engine::Rigidbody& body, engine::Vector3 from) const;
    void ApplyTSRGravitationalAttraction(engine::Rigidbody& body, engine::Vector3 from,
                                         const engine::Transform& trans) const;

    void StartDeformation(engine::Rigidbody& body);
    void StopDeformations();

    // In TSRDisplay.cpp.
    engine::Color PowerColor() const;
    void ListLinePoints(std::vector<engine::Vector3>& points) const;
    void KeepLineObject();
    void DrawGravityForceLineRenderer();
    void DrawGravityForceGizmos();
    void DrawShapeGizmos();
    void DrawBoxGizmos();
    void DrawFoundGizmos();
    void DrawClosestPointGizmos() const;
    void DrawClosetColliderGizmos() const;

    std::vector<engine::Ref<engine::Collider>> colliderList;
    std::vector<engine::RaycastHit> raycastHitList;
    int colliderListCount = 0, raycastHitListCount = 0;
    std::vector<engine::Ref<engine::Rigidbody>> _rigidbody;  ///< One entry for each deformation it has started.
    engine::Ref<engine::SceneObject> tessarineLine;
    engine::Ref<engine::Material> lineMaterialSource;  ///< The line tints a copy of this.
};

}  // namespace Tessarine
