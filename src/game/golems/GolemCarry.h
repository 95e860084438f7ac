#pragma once

#include "engine/math/Curve.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

class Golem;

/// Something that a following golem picks up when it walks into it.
class GolemCarryable : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> carryableRigidbody;
    bool beingCarried = false, pickingUp = false;
    float pickupTime = 0.3f, pickupCountdown = 0;
    engine::Ref<engine::Transform> pickupTargetTransform;
    bool dropping = false;
    float dropTime = 0.3f, dropCountdown = 0;
    engine::Vector3 dropTarget;
    bool inGrabArea = false;  ///< Within reach of the player's magnet.
    engine::Vector3 startPosition;
    engine::Quaternion startRotation;

    static void Describe(engine::TypeBuilder<GolemCarryable>& type);

    void OnFrame();
    void OnTriggerEnter(engine::Collider& other);
    void OnTriggerExit(engine::Collider& other);

    /// False if it is being lifted or carried already.
    bool PickUp(engine::Transform& target);
    // These are false, and do nothing, unless it is carried and the lift is over.
    bool Drop(engine::Vector3 targetPoint);
    /// Lets it fall.
    bool Drop();

private:
    void Lift();
    void Lower();
    void HoldAt(engine::Vector3 position, engine::Quaternion rotation);
    void SetHeld(bool held);
};

/// A golem's arms.
class GolemCarry : public engine::Component {
public:
    engine::Ref<engine::Transform> carryPoint;
    float pickupTime = 0.5f;  ///< Seconds in which the arms rise.
    engine::Ref<engine::Animator> animator;
    bool isCarrying = false;
    engine::Ref<Golem> golem;
    engine::Ref<GolemCarryable> currentCarryable;
    bool animating = false;
    float animationCountdown = 0;
    engine::Curve layerWeightCurve;
    int upperBodyLayerIndex = 0;
    bool waitingTillUnpetrified = false;
    float dropDistance = 10;
    std::vector<engine::Ref<GolemCarryable>> targetCarryables;

    static void Describe(engine::TypeBuilder<GolemCarry>& type);

    void OnStart();
    void OnFrame();

    void PickUp(engine::Ref<GolemCarryable> golemCarryable);
    /// Sets its load down ahead of it.
    void Drop();
    /// Lets its load fall, if the player is pulling at it.
    void Steal();

private:
    engine::Ref<GolemCarryable> FindNearestCarryable() const;
    void RaiseArms();
    void LowerArms();
};
