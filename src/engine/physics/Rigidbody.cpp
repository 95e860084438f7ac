/*
 * Gives game code its hold on a simulated body, which exists only while the component is enabled.
 * The setters for mass, gravity, constraints and being kinematic store their value at all times
 * and pass it on if there is a body. Motion goes through Simulated, which yields nothing for a
 * disabled or kinematic body; readers then fall back on the transform or zero, and pushes are
 * dropped. All forces end in AddForce and AddTorque, which wake the body.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

using physics::FromBullet;
using physics::ToBullet;

bool ActsAtOnce(ForceMode mode) { return mode == ForceMode::Impulse || mode == ForceMode::VelocityChange; }
bool IgnoresMass(ForceMode mode) { return mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange; }
// Also keeps a zero push from waking a sleeping body.
bool HasEffect(Vector3 push) { return IsFinite(push) && push != Vector3::Zero; }

}  // namespace

void Describe(TypeBuilder<ForceMode>& type) {
    using enum ForceMode;
    type.Values(
        {{"Force", Force}, {"Acceleration", Acceleration}, {"Impulse", Impulse}, {"VelocityChange", VelocityChange}});
}

void Describe(TypeBuilder<RigidbodyConstraints>& type) {
    using enum RigidbodyConstraints;
    type.Flags();
    type.Values({{"None", None},
                 {"FreezePositionX", FreezePositionX},
                 {"FreezePositionY", FreezePositionY},
                 {"FreezePositionZ", FreezePositionZ},
                 {"FreezeRotationX", FreezeRotationX},
                 {"FreezeRotationY", FreezeRotationY},
                 {"FreezeRotationZ", FreezeRotationZ},
                 {"FreezePosition", FreezePosition},
                 {"FreezeRotation", FreezeRotation},
                 {"FreezeAll", FreezeAll}});
}

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

// The first three are written straight to their fields; the properties go through their setters,
// so a live body hears of the change and SetMass can refuse a bad value.
void Rigidbody::Describe(TypeBuilder<Rigidbody>& type) {
    type.Field("drag", &Rigidbody::drag).AtLeast(0);
    type.Field("angularDrag", &Rigidbody::angularDrag).AtLeast(0);
    type.Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity).AtLeast(0);
    type.Property("mass", &Rigidbody::Mass, &Rigidbody::SetMass);
    type.Property("isKinematic", &Rigidbody::IsKinematic, &Rigidbody::SetKinematic);
    type.Property("useGravity", &Rigidbody::UseGravity, &Rigidbody::SetUseGravity);
    type.Property("constraints", &Rigidbody::Constraints, &Rigidbody::SetConstraints);
    type.Method("SetVelocity", &Rigidbody::SetVelocity);
}

void Rigidbody::OnEnable() { body = std::make_unique<physics::Body>(*this); }
void Rigidbody::OnDisable() { body.reset(); }

physics::Body* Rigidbody::Simulated() const {
    if (!body || isKinematic) return nullptr;
    // Called for its effect: pending changes are taken in before the caller touches the body.
    physics::PhysicsWorld::Current();
    return body.get();
}

void Rigidbody::SetMass(float value) {
    // Written as a negation so that NaN is refused too.
    if (!(value > 0)) throw ArgumentError("a body's mass must be above zero");
    mass = value;
    if (body) body->Invalidate(true);
}

void Rigidbody::SetKinematic(bool value) {
    // The new value is stored even when this returns early, ready for the body that OnEnable
    // makes.
    if (std::exchange(isKinematic, value) == value || !body) return;
    body->RegroupColliders();
    body->Invalidate(true);
}

void Rigidbody::SetUseGravity(bool value) {
    if (std::exchange(useGravity, value) != value && body) body->ApplySettings();
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
    if (std::exchange(constraints, value) != value && body) body->ApplySettings();
}

Vector3 Rigidbody::Position() const { return Simulated() ? body->Position() : GetTransform().Position(); }
Quaternion Rigidbody::Rotation() const { return Simulated() ? body->Rotation() : GetTransform().Rotation(); }

Vector3 Rigidbody::WorldCenterOfMass() const {
    return Simulated() ? FromBullet(body->Object().getCenterOfMassPosition()) : Position();
}

Vector3 Rigidbody::Velocity() const { return Simulated() ? FromBullet(body->Object().getLinearVelocity()) : Vector3{}; }

Vector3 Rigidbody::AngularVelocity() const {
    return Simulated() ? FromBullet(body->Object().getAngularVelocity()) : Vector3{};
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    if (!IsFinite(velocity) || !Simulated()) return;
    body->SetVelocities(ToBullet(velocity), body->Object().getAngularVelocity());
    // A zero velocity is set as well, but it does not wake the body.
    if (HasEffect(velocity)) body->Object().activate();
}

void Rigidbody::SetAngularVelocity(Vector3 velocity) {
    if (!IsFinite(velocity) || !Simulated()) return;
    body->SetVelocities(body->Object().getLinearVelocity(), ToBullet(velocity));
    if (HasEffect(velocity)) body->Object().activate();
}

// A disabled or kinematic body counts as asleep.
bool Rigidbody::IsSleeping() const { return !Simulated() || !body->IsAwake(); }

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (!HasEffect(force) || !Simulated()) return;
    btRigidBody& object = body->Object();
    // Bullet divides by the mass, so multiplying first cancels it: at mass 2 an acceleration of 3
    // goes in as a force of 6 and comes out as 3.
    const btVector3 push = ToBullet(IgnoresMass(mode) ? force * mass : force);
    object.activate();
    if (ActsAtOnce(mode)) object.applyCentralImpulse(push);
    else object.applyCentralForce(push);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (!HasEffect(torque) || !Simulated()) return;
    btRigidBody& object = body->Object();
    btVector3 twist = ToBullet(torque);
    if (IgnoresMass(mode)) {
        const btMatrix3x3& axes = object.getWorldTransform().getBasis();
        // Inertia is known along the body's own axes. A vector times the matrix turns the twist
        // into them, each component is scaled, and the matrix turns it back. Unrotated, with
        // inertia (1,2,4), an acceleration of (0,3,0) becomes a torque of (0,6,0).
        twist = axes * (object.getLocalInertia() * (twist * axes));
    }
    object.activate();
    if (ActsAtOnce(mode)) object.applyTorqueImpulse(twist);
    else object.applyTorque(twist);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    if (!IsFinite(position)) return;
    // Mass is worked in here once, and the mode is then changed to one that respects it; otherwise
    // AddForce would multiply again and AddTorque would scale by inertia. At mass 2, an
    // acceleration of 3 becomes a force of 6, and acting 2 off the centre at a right angle it adds
    // a torque of 12.
    if (IgnoresMass(mode)) force *= mass;
    mode = ActsAtOnce(mode) ? ForceMode::Impulse : ForceMode::Force;
    AddForce(force, mode);
    AddTorque(Cross(position - WorldCenterOfMass(), force), mode);
}

void Rigidbody::AddExplosionForce(float force, Vector3 center, float radius, float upwardsModifier, ForceMode mode) {
    if (!IsFinite(center) || !Simulated()) return;
    // The force fades evenly with the distance to the nearest point of the body: 4 away with a
    // radius of 10 leaves 0.6. A radius of zero or less means full force at any distance.
    const float share = radius > 0 ? 1 - Distance(body->ClosestPoint(center), center) / radius : 1;
    if (share <= 0) return;

    // Only the direction and the point struck come from this lowered source, so a positive
    // modifier lifts bodies; the fading above still goes by the true centre.
    const Vector3 source = center + Vector3::Down * upwardsModifier;
    Vector3 struck = body->ClosestPoint(source);
    // A push from the source to itself would have no direction. Striking at the centre of mass
    // gives one and adds no spin.
    if (Near(struck, source)) struck = WorldCenterOfMass();  // It has gone off inside the body.
    AddForceAtPosition(Normalized(struck - source) * force * share, struck, mode);
}

}  // namespace engine
