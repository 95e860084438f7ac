#pragma once

#include "engine/scene/SceneObject.h"

namespace engine {

namespace physics {
class Body;
}

enum class ForceMode {
    Force,           ///< Acts during the next physics step.
    Acceleration,    ///< The same, whatever the mass.
    Impulse,         ///< Changes the velocity at once.
    VelocityChange,  ///< The same, whatever the mass.
};

/// The world axes along and about which a body cannot move.
enum class RigidbodyConstraints {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}

void Describe(TypeBuilder<ForceMode>& type);
void Describe(TypeBuilder<RigidbodyConstraints>& type);

/// Hands its object to the simulation, with the colliders on and below it as its shape. Setting the transform puts
/// the body there. A kinematic body is moved only in that way, and ignores forces and velocities.
class Rigidbody : public Component {
public:
    float drag = 0;                ///< The share of the velocity lost each second.
    float angularDrag = 0.05f;     ///< The same for spin.
    float maxAngularVelocity = 7;  ///< Radians a second.

    Rigidbody();
    ~Rigidbody() override;

    static void Describe(TypeBuilder<Rigidbody>& type);

    float Mass() const { return mass; }
    void SetMass(float value);
    bool IsKinematic() const { return isKinematic; }
    void SetKinematic(bool value);
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool value);
    RigidbodyConstraints Constraints() const { return constraints; }
    void SetConstraints(RigidbodyConstraints value);

    /// The pose at the latest physics step. Between steps the transform trails it a little, to move smoothly.
    Vector3 Position() const;
    Quaternion Rotation() const;
    Vector3 WorldCenterOfMass() const;

    Vector3 Velocity() const;
    void SetVelocity(Vector3 velocity);
    /// Radians a second about the world's axes.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 velocity);
    bool IsSleeping() const;

    // All in world space. A value that is not finite is ignored.

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    /// Pushes the body's nearest point away from `center`, fading to nothing at `radius`; a radius of zero reaches
    /// everywhere. `upwardsModifier` aims the push as if the centre were that much lower.
    void AddExplosionForce(float force, Vector3 center, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    void OnEnable();
    void OnDisable();

private:
    friend class physics::Body;

    /// The simulated body, brought up to date; null while kinematic or switched off.
    physics::Body* Simulated() const;

    float mass = 1;
    bool isKinematic = false;
    bool useGravity = true;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    std::unique_ptr<physics::Body> body;  ///< Exists while the component is switched on.
};

}  // namespace engine
