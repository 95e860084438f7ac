#include "engine/physics/CharacterMover.h"

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::physics {
namespace {

/// An obstacle stops a move only if the move would go this far into the skin. So the capsule glides over the seams
/// of the surface it is touching.
constexpr float Slop = 0.004f;
/// A dynamic body may come through the skin and this much further before it shoves the character. The simulation
/// stops it at the capsule.
constexpr float BodyTolerance = 0.05f;
/// Moves shorter than this are not worth making.
constexpr float ShortestMove = 1e-4f;
/// An edge holds the capsule up if the contact faces at least this far upward.
constexpr float LedgeNormalY = 0.02f;
/// The steepest way down, in degrees, that the capsule follows without leaving the ground.
constexpr float SteepestDescent = 60;
constexpr int MaxSlides = 6;
constexpr int MaxPushes = 8;
constexpr int MaxSweepSteps = 16;

template <class T> std::vector<T>& Scratch() {
    static std::vector<T> list = [] {
        std::vector<T> roomy;
        roomy.reserve(512);
        return roomy;
    }();
    return list;
}

/// How far a horizontal motion must rise to stay on the plane with this normal.
float RiseAlong(Vector3 motion, Vector3 floorNormal) { return -Dot(Horizontal(floorNormal), motion) / floorNormal.y; }

}  // namespace

CharacterMover::CharacterMover(const CharacterController& character, const Shape& capsule)
    : character(character),
      axis(capsule.Axis()),
      radius(capsule.form.radius + character.SkinWidth()),
      walkableNormalY(Math::Max(Math::CosDeg(character.slopeLimit) - 1e-3f, LedgeNormalY)),
      obstacles(Scratch<Obstacle>()) {}

Bounds CharacterMover::Reach(float margin) const { return (axis + offset).GetBounds().Grown(radius + margin); }

bool CharacterMover::IsSolid(const ColliderProxy& collider) const {
    return !collider.GetCollider().IsTrigger() && Physics::LayersCollide(character.Owner().Layer(), collider.Layer()) &&
           !collider.GetCollider().GetTransform().IsChildOf(character.GetTransform());
}

void CharacterMover::Gather(const Bounds& region) {
    obstacles.clear();
    PhysicsWorld::Current().ForEachIn(region, [&](ColliderProxy& collider) {
        if (!IsSolid(collider)) return;
        const Shape& shape = collider.GetShape();
        if (shape.Is(Shape::Kind::Capsule)) {
            const auto [a, b] = shape.Axis();
            return obstacles.push_back({{a, b, b}, shape.form.radius, collider.GetBounds(), &collider});
        }
        std::vector<Triangle>& triangles = Scratch<Triangle>();
        triangles.clear();
        shape.AppendTriangles(region, triangles);
        for (const Triangle& triangle : triangles) obstacles.push_back({triangle, 0, triangle.GetBounds(), &collider});
    });
}

CharacterMover::Contact CharacterMover::Measure(const Obstacle& obstacle, Vector3 at) const {
    const Segment placed = axis + at;
    const Triangle& triangle = obstacle.triangle;
    const auto [onAxis, point] =
        obstacle.radius > 0 ? Nearest(placed, Segment{triangle.a, triangle.b}) : Nearest(placed, triangle);
    const float distance = Distance(onAxis, point);
    if (distance > Slop) {
        const Vector3 normal = (onAxis - point) / distance;
        return {distance - obstacle.radius - radius, normal, point + normal * obstacle.radius, obstacle.collider};
    }

    // The axis runs through the obstacle. The way out is on the side where most of the capsule is.
    if (obstacle.radius > 0) return {-obstacle.radius - radius, Vector3::Right, point, obstacle.collider};
    Vector3 normal = triangle.Normal();
    const bool isTerrain = dynamic_cast<TerrainCollider*>(&obstacle.collider->GetCollider()) != nullptr;
    normal *= Math::Sign(isTerrain ? normal.y : Dot(placed.Middle() - point, normal));
    const float behind = Math::Min(Dot(placed.a - point, normal), Dot(placed.b - point, normal));
    return {behind - radius, normal, point, obstacle.collider};
}

std::optional<CharacterMover::Contact> CharacterMover::FindSupport() const {
    const Bounds reach = Reach(Slop);
    for (const Obstacle& obstacle : obstacles) {
        if (!obstacle.bounds.Intersects(reach)) continue;
        const Contact contact = Measure(obstacle, offset);
        if (contact.gap > Slop || contact.normal.y < LedgeNormalY) continue;
        // The contact with the edge of a step is steep, but the step is not.
        const bool isLedge = std::abs(obstacle.triangle.Normal().y) >= walkableNormalY;
        if (isLedge || IsWalkable(contact.normal)) return contact;
    }
    return std::nullopt;
}

/// The surface of a box or a hull cannot tell that the capsule is inside, so Bullet is asked whether its axis is.
void CharacterMover::LeaveSolids() {
    PhysicsWorld& world = PhysicsWorld::Current();
    world.ForEachIn((axis + offset).GetBounds(), [&](ColliderProxy& collider) {
        const Shape& shape = collider.GetShape();
        if (!(shape.Is(Shape::Kind::Box) || shape.Is(Shape::Kind::Hull)) || !IsSolid(collider)) return;
        if (const auto push = world.Penetration(Shape::CapsuleAround(axis + offset, radius / 8), collider)) {
            offset += *push;
        }
    });
}

void CharacterMover::GetClear() {
    LeaveSolids();
    for (int push = 0; push < MaxPushes; ++push) {
        Gather(Reach(0));
        Contact deepest;
        for (const Obstacle& obstacle : obstacles) {
            Contact contact = Measure(obstacle, offset);
            if (obstacle.collider->IsDynamic()) contact.gap += character.SkinWidth() + BodyTolerance;
            if (contact.gap < deepest.gap) deepest = contact;
        }
        if (deepest.gap > -Slop / 4) return;

        // Straight up out of a floor, or it would creep down a slope.
        offset -= (IsWalkable(deepest.normal) ? Vector3::Up / deepest.normal.y : deepest.normal) * deepest.gap;
    }
}

/// The distance between two convex shapes is convex along a straight move, so each step to where the tangent meets
/// zero stays short of the impact, and once the distance stops falling there is none.
std::optional<float> CharacterMover::TimeOfImpact(const Obstacle& obstacle, Vector3 motion, Contact& contact) const {
    float time = 0;
    for (int step = 0;; ++step) {
        contact = Measure(obstacle, offset + motion * time);
        const float approach = -Dot(contact.normal, motion);
        if (approach < Slop / 16) return std::nullopt;
        if (contact.gap < -Slop * 0.75f || step == MaxSweepSteps) {
            return Math::Max(time + Math::Min(contact.gap, 0) / approach, 0);
        }
        time += (contact.gap + Slop) / approach;
        if (time > 1) return std::nullopt;
    }
}

std::optional<CharacterMover::Contact> CharacterMover::Advance(Vector3& motion) {
    Bounds swept = Reach(0);
    swept.Encapsulate(Bounds{swept.min + motion, swept.max + motion});

    std::optional<Contact> first;
    float firstTime = 1;
    for (const Obstacle& obstacle : obstacles) {
        if (!obstacle.bounds.Intersects(swept)) continue;
        Contact contact;
        const auto time = TimeOfImpact(obstacle, motion, contact);
        if (!time || *time > firstTime) continue;
        // Of two that it touches already, the nearer is the surface and the other lies beside it.
        if (first && *time == firstTime && contact.gap >= first->gap) continue;
        first = contact, firstTime = *time;
    }
    offset += motion * firstTime;
    motion *= 1 - firstTime;
    return first;
}

bool CharacterMover::SlideVertically(float height) {
    Vector3 motion{0, height, 0};
    std::optional<Vector3> lastNormal;
    for (int slide = 0; slide < MaxSlides; ++slide) {
        const auto contact = Advance(motion);
        if (!contact) return false;
        if (height < 0 ? FindSupport().has_value() : IsWalkable(-contact->normal)) return true;

        collisions.sides = true;
        const Vector3 along = ProjectOnPlane(motion, contact->normal);
        const bool inCrease = lastNormal && Dot(along, *lastNormal) < -ShortestMove;
        motion = inCrease ? Project(motion, Normalized(Cross(*lastNormal, contact->normal))) : along;
        if (motion.y * Math::Sign(height) < ShortestMove) return inCrease;
        lastNormal = contact->normal;
    }
    return true;
}

bool CharacterMover::Walk(Vector3 motion) {
    const Vector3 wanted = motion;
    Vector3 floor = Vector3::Up;
    std::optional<Vector3> lastWall;
    for (int slide = 0; slide < MaxSlides && Length(motion) > ShortestMove; ++slide) {
        motion.y = Math::Max(RiseAlong(motion, floor), 0);
        const auto contact = Advance(motion);
        if (!contact) break;
        motion.y = 0;
        if (IsWalkable(contact->normal) && RiseAlong(motion, contact->normal) > RiseAlong(motion, floor)) {
            floor = contact->normal;
            continue;
        }

        // Whatever it cannot climb is an upright wall, standing along the line where it meets the floor.
        const Vector3 wall = Normalized(Horizontal(contact->normal - floor * (contact->normal.y / floor.y)));
        motion = wall == Vector3::Zero ? Vector3::Zero : ProjectOnPlane(motion, wall);
        const bool inCorner = lastWall && Dot(motion, *lastWall) < -ShortestMove;
        lastWall = wall;
        if (inCorner || Dot(motion, wanted) <= 0) break;
    }
    return lastWall.has_value();
}

void CharacterMover::WalkOrStep(Vector3 motion, bool mayStep) {
    const Vector3 start = offset;
    if (!Walk(motion)) return;
    const Vector3 walked = offset;

    if (mayStep) {
        offset = start;
        Vector3 lift{0, character.stepOffset, 0};
        Advance(lift);
        const bool metWall = Walk(motion);
        Vector3 drop{0, start.y - offset.y - 2 * Slop, 0};
        Advance(drop);

        const auto support = FindSupport();
        const float feet = axis.a.y + start.y - radius;
        const bool gotFurther = Dot(offset - walked, Normalized(motion)) > ShortestMove;
        if (gotFurther && support && support->point.y - feet <= character.stepOffset + Slop) {
            collisions.sides |= metWall;
            return;
        }
    }
    offset = walked;
    collisions.sides = true;
}

void CharacterMover::StickToGround(float depth) {
    const Vector3 start = offset;
    Vector3 drop{0, -depth, 0};
    const auto contact = Advance(drop);
    if (!contact || !IsWalkable(contact->normal)) offset = start;
}

void CharacterMover::Move(Vector3 motion, bool wasGrounded) {
    const Vector3 across = Horizontal(motion);
    const float slope = Math::Min(character.slopeLimit, SteepestDescent);
    const float slopeHeight = Length(across) * std::tan(slope * Math::DegToRad) + 2 * Slop;
    Bounds region = Reach(Length(motion) + Slop);
    region.min.y -= slopeHeight;
    region.max.y += slopeHeight + character.stepOffset;
    Gather(region);

    if (motion.y > 0) collisions.above = SlideVertically(motion.y);
    WalkOrStep(across, wasGrounded);
    const bool landed = motion.y < 0 && SlideVertically(motion.y);

    auto support = FindSupport();
    if (!support && wasGrounded && motion.y <= 0) {
        StickToGround(slopeHeight);
        support = FindSupport();
    }
    collisions.below = landed || support;
    if (support) ground = support->collider->GetCollider();
}

}  // namespace engine::physics
