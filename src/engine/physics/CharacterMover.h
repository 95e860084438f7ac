#pragma once

#include "engine/physics/CharacterController.h"
#include "engine/physics/Shape.h"

namespace engine::physics {

/// One move of a character's capsule.
///
/// It works on exact distances to the triangles and capsules nearby. Bullet's sweeps are not used: their normals
/// waver, and they catch on the seams between triangles.
class CharacterMover {
public:
    CharacterMover(const CharacterController& character, const Shape& capsule);

    /// Pushes the capsule out of whatever it overlaps.
    void GetClear();
    void Move(Vector3 motion, bool wasGrounded);

    /// How far the capsule has come.
    Vector3 Offset() const { return offset; }
    CollisionFlags Collisions() const { return collisions; }
    /// What it stands on after the move.
    Ref<Collider> Ground() const { return ground; }

private:
    /// A triangle, or with a `radius` the capsule from its first corner to its second.
    struct Obstacle {
        Triangle triangle;
        float radius = 0;
        Bounds bounds;
        ColliderProxy* collider = nullptr;
    };

    struct Contact {
        float gap = 0;   ///< Between the obstacle and the capsule's skin; negative where they overlap.
        Vector3 normal;  ///< Toward the capsule.
        Vector3 point;   ///< On the obstacle.
        ColliderProxy* collider = nullptr;
    };

    Bounds Reach(float margin) const;
    bool IsSolid(const ColliderProxy& collider) const;
    void Gather(const Bounds& region);
    Contact Measure(const Obstacle& obstacle, Vector3 at) const;
    bool IsWalkable(Vector3 normal) const { return normal.y >= walkableNormalY; }
    std::optional<Contact> FindSupport() const;

    void LeaveSolids();
    /// Moves up to the first obstacle, which it returns, and leaves in `motion` what is left over.
    std::optional<Contact> Advance(Vector3& motion);
    std::optional<float> TimeOfImpact(const Obstacle& obstacle, Vector3 motion, Contact& contact) const;

    /// True if the way was barred.
    bool SlideVertically(float height);
    /// True if it met a wall.
    bool Walk(Vector3 motion);
    void WalkOrStep(Vector3 motion, bool mayStep);
    void StickToGround(float depth);

    const CharacterController& character;
    const Segment axis;  ///< Where the move began, from the lower end up.
    const float radius;  ///< With the skin.
    const float walkableNormalY;
    std::vector<Obstacle>& obstacles;

    Vector3 offset;
    CollisionFlags collisions;
    Ref<Collider> ground;
};

}  // namespace engine::physics
