#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// The sides of a character that a move ran into something with.
struct CollisionFlags {
    bool below = false, sides = false, above = false;
};

/// An upright capsule that goes where it is told as far as the solid colliders let it. It slides along walls, climbs
/// slopes and steps, and rides on what it stands on. It has no gravity of its own, and pushes nothing.
/// To teleport it, set its transform.
class CharacterController : public Collider {
public:
    float slopeLimit = 45;    ///< The steepest slope it walks up, in degrees.
    float stepOffset = 0.3f;  ///< The highest ledge it walks onto.

    static void Describe(TypeBuilder<CharacterController>& type);

    Vector3 Center() const { return center; }
    void SetCenter(Vector3 value) { center = value, Reshape(); }
    float Radius() const { return radius; }
    void SetRadius(float value) { radius = value, Reshape(); }
    /// From tip to tip.
    float Height() const { return height; }
    void SetHeight(float value) { height = value, Reshape(); }
    /// The gap it keeps between its capsule and everything else, the ground included.
    float SkinWidth() const { return skinWidth; }

    /// First gets clear of whatever it overlaps. While the controller is switched off this does nothing.
    CollisionFlags Move(Vector3 motion);

    /// Whether the latest move ended on something it can stand on. It slides off slopes that are too steep.
    bool IsGrounded() const { return collisions.below; }
    CollisionFlags Collisions() const { return collisions; }
    /// What the latest move achieved, per second.
    Vector3 Velocity() const { return velocity; }

private:
    physics::Shape WorldShape() const override;
    /// How far the ground has taken the character since its last move.
    Vector3 Ride() const;

    Vector3 center;
    float radius = 0.5f;
    float height = 2;
    float skinWidth = 0.08f;

    CollisionFlags collisions;
    Vector3 velocity;
    Ref<Collider> ground;
    Vector3 restingPosition;  ///< Where the latest move ended.
    Vector3 placeOnGround;    ///< The same in the ground's own space.
};

}  // namespace engine
