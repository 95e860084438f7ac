/*
 * Moves an upright capsule through the colliders, carrying it along with the ground it stands on.
 * Each Move starts from what the one before left behind: the resting position, the ground, the
 * place on that ground and the collision flags. Ride works out how far the ground has gone since,
 * and a CharacterMover resolves the rest.
 */
#include "engine/physics/CharacterController.h"

#include "engine/physics/CharacterMover.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

/// Ground that has moved by less than this has only been rounded differently.
constexpr float StillGround = 2e-4f;

}  // namespace

void CharacterController::Describe(TypeBuilder<CharacterController>& type) {
    type.Base<Collider>();
    type.Field("slopeLimit", &CharacterController::slopeLimit).Range(0, 90);
    type.Field("stepOffset", &CharacterController::stepOffset).AtLeast(0);
    type.Field("skinWidth", &CharacterController::skinWidth).AtLeast(0);
    type.Property("center", &CharacterController::Center, &CharacterController::SetCenter);
    type.Property("radius", &CharacterController::Radius, &CharacterController::SetRadius);
    type.Property("height", &CharacterController::Height, &CharacterController::SetHeight);
    type.Property("isGrounded", &CharacterController::IsGrounded);
}

physics::Shape CharacterController::WorldShape() const {
    const Transform& transform = GetTransform();
    const Vector3 scale = Abs(transform.WorldScale());
    // The capsule ignores the object's rotation. With a scale of (2, 3, 1), a radius of 0.5
    // becomes 1 and a height of 2 becomes 6.
    return physics::Shape::Capsule(transform.TransformPoint(center), radius * Math::Max(scale.x, scale.z),
                                   height * scale.y, Quaternion::Identity);
}

Vector3 CharacterController::Ride() const {
    if (!ground || !ground->IsActiveAndEnabled()) return {};
    // A loose body might tumble, or be the very thing that the character is pulling along.
    if (const Ref<Rigidbody> body = ground->AttachedRigidbody(); body && !body->IsKinematic()) return {};

    const Vector3 ride = ground->GetTransform().TransformPoint(placeOnGround) - restingPosition;
    // A character 2 high rides along when its ground shifts by 0.1, but stays behind when it jumps
    // by 3.
    const bool groundWasTeleported = Length(ride) > height * std::abs(GetTransform().WorldScale().y);
    return groundWasTeleported || Length(ride) < StillGround ? Vector3::Zero : ride;
}

CollisionFlags CharacterController::Move(Vector3 motion) {
    // An ignored call leaves the flags and velocity of the latest real move in place.
    if (!IsActiveAndEnabled() || !IsFinite(motion)) return {};
    Transform& transform = GetTransform();
    const Vector3 start = transform.Position();
    // Any difference means that the transform was set from outside, so the old ground and footing
    // no longer count.
    const bool wasTeleported = start != restingPosition;
    const Vector3 ride = wasTeleported ? Vector3::Zero : Ride();

    physics::Shape capsule = WorldShape();
    // The vertical ride is built into the capsule, so the mover's offset lacks it and it is added
    // again at the end. The horizontal part goes in as motion, which walls can stop.
    capsule.position.y += ride.y;
    physics::CharacterMover mover(*this, capsule);
    mover.GetClear();

    // A caller that has seen the floor rise asks to rise with it, and must not be lifted twice.
    const float lifted = Math::Max(ride.y + mover.Offset().y, 0);
    // If the floor lifted it by 0.2 and the caller asks for 0.3, only 0.1 is left to move.
    if (motion.y > 0) motion.y = Math::Max(motion.y - lifted, 0);
    mover.Move(motion + Horizontal(ride), collisions.below && !wasTeleported);

    transform.SetPosition(start + mover.Offset() + Vector3::Up * ride.y);
    // Read back, so that the exact comparison in the next Move sees the value the transform really
    // holds.
    restingPosition = transform.Position();
    velocity = (restingPosition - start) / Time::Delta();
    ground = mover.Ground();
    if (ground) placeOnGround = ground->GetTransform().InverseTransformPoint(restingPosition);
    return collisions = mover.Collisions();
}

}  // namespace engine
