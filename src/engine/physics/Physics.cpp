/*
 * Answers ray, sweep and overlap queries against the colliders in the physics world. A Cast walks
 * the world's bounding tree and tests the accepted colliders it passes one at a time: a ray
 * against a box is solved directly, the rest goes to Bullet and is then made exact where possible.
 * Nearest shortens its reach with each hit, while All gathers and sorts. Overlap finds candidates
 * by their bounds and confirms them by penetration. All and Overlap gather in static lists that
 * are reused, so neither may run twice at once.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

using namespace physics;
using Kind = Shape::Kind;
using Physics::Results;

/// Bullet is given only the stretch of a cast that passes a collider, with this much to spare at each end. A cast
/// of any length then keeps its precision.
constexpr float RunUp = 0.1f;
/// Hits that a cast for all of them has room for from the start.
constexpr std::size_t HitRoom = 64;

struct Filter {
    LayerMask layers;
    Physics::Triggers triggers;

    bool Accepts(const ColliderProxy& collider) const {
        return layers.Contains(collider.Layer()) &&
               (triggers == Physics::Triggers::Collide || !collider.GetCollider().IsTrigger());
    }
};

/// A hit as Bullet reports it.
struct Impact {
    float fraction = 1;
    Vector3 point, normal;
    int triangle = -1;

    void Set(float at, const btVector3& outward, const btCollisionWorld::LocalShapeInfo* part) {
        fraction = at;
        normal = Normalized(FromBullet(outward));
        triangle = part ? part->m_triangleIndex : -1;
    }
};

struct RayCallback : btCollisionWorld::RayResultCallback {
    std::optional<Impact> impact;

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool) override {
        impact.emplace().Set(result.m_hitFraction, result.m_hitNormalLocal, result.m_localShapeInfo);
        // The returned fraction makes Bullet pass over anything farther, so the last hit kept is
        // the nearest. The point stays unset because Sharpen fills it in for every ray.
        return m_closestHitFraction = result.m_hitFraction;
    }
};

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    std::optional<Impact> impact;

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
        const bool overlappedAtStart = result.m_hitFraction <= 0;
        // Giving back the old limit leaves the search open for a later hit. All finds such
        // overlaps by itself; Nearest leaves them out.
        if (overlappedAtStart) return m_closestHitFraction;
        impact.emplace().Set(result.m_hitFraction, result.m_hitNormalLocal, result.m_localShapeInfo);
        impact->point = FromBullet(result.m_hitPointLocal);
        return m_closestHitFraction = result.m_hitFraction;
    }
};

/// A ray or a round shape on its way through the world.
class Cast {
public:
    /// A shape of no kind is a ray.
    Cast(const Shape& cast, Vector3 way, float maxDistance, Filter accepted)
        : shape(cast),
          ray{cast.position, Normalized(way)},
          inverseDirection(Reciprocals(ray.direction)),
          extents(accepted.layers != LayerMask{} ? cast.GetBounds().Extents() : Vector3()),
          reach(Math::Min(maxDistance, Math::Highest)),
          filter(accepted) {}

    std::optional<RaycastHit> Nearest() {
        std::optional<RaycastHit> nearest;
        ForEachPassed([&](ColliderProxy& collider, const Crossing& crossing) {
            const auto hit = Test(collider, crossing);
            // A shorter reach prunes the rest of the walk: after a hit at 12, a box entered at 20
            // is no longer looked into. It also makes a Cast good for one query.
            if (hit && hit->distance <= reach) nearest = hit, reach = hit->distance;
        });
        return nearest;
    }

    int All(Results<RaycastHit> results) {
        static std::vector<RaycastHit> hits = [] {
            std::vector<RaycastHit> room;
            room.reserve(HitRoom);
            return room;
        }();
        hits.clear();
        ForEachPassed([&](ColliderProxy& collider, const Crossing& crossing) {
            // Sweep drops what overlaps at the start, so it is found here by penetration. Such a
            // hit gets distance 0, the cast's origin as its point and a normal straight back along
            // the way.
            if (crossing.enter == 0 && !shape.Is(Kind::None) && world.Penetration(shape, collider)) {
                hits.push_back({collider.GetCollider(), ray.origin, -ray.direction, 0});
            } else if (const auto hit = Test(collider, crossing)) {
                hits.push_back(*hit);
            }
        });
        // The tree yields colliders in no useful order. Hits at the same distance go by instance
        // id, so that ties do not depend on the tree.
        std::ranges::sort(hits, {},
                          [](const RaycastHit& hit) { return std::pair(hit.distance, hit.collider->InstanceId()); });
        return results.Take(hits);
    }

private:
    // The direction has been normalized, so the test against 0.5 tells a length of 1 from a zero
    // or NaN direction.
    template <class Visit> void ForEachPassed(Visit visit) {
        // A cast against no layer can hit nothing, and a swarm casts with an empty mask by the thousand: that one
        // skips the bounds and the tree.
        const bool isValid =
            filter.layers != LayerMask{} && IsFinite(ray.origin) && LengthSquared(ray.direction) > 0.5f && reach > 0;
        if (isValid && world.tree.m_root) Descend(*world.tree.m_root, visit);
    }

    template <class Visit> void Descend(const btDbvtNode& node, Visit& visit) {
        const Bounds box = PhysicsWorld::BoundsOf(node);
        // Growing the box by the shape's half size lets the shape be treated as a point: a sphere
        // of radius 0.5 moving along x from 0 reaches a box that starts at x = 3 after 2.5.
        const auto crossing = CrossBox({box.min - extents, box.max + extents}, ray.origin, inverseDirection, reach);
        if (!crossing) return;
        if (node.isinternal()) {
            Descend(*node.childs[0], visit);
            Descend(*node.childs[1], visit);
        } else if (auto& collider = *static_cast<ColliderProxy*>(node.data); filter.Accepts(collider)) {
            visit(collider, *crossing);
        }
    }

    std::optional<RaycastHit> Test(ColliderProxy& collider, const Crossing& crossing) const {
        const Shape& target = collider.GetShape();
        if (shape.Is(Kind::None) && target.Is(Kind::Box)) return RayAgainstBox(collider);

        // For a collider crossed from 50 to 52, Bullet gets the stretch from 49.9 to 52.1. The
        // Lerp below turns a fraction of 0.5 on it back into a distance of 51.
        const float from = Math::Max(crossing.enter - RunUp, 0), to = Math::Min(crossing.leave + RunUp, reach);
        const btTransform start = ToBullet(ray.PointAt(from), shape.rotation);
        const btTransform end = ToBullet(ray.PointAt(to), shape.rotation);
        const auto impact = shape.Is(Kind::None) ? TraceRay(start, end, collider) : Sweep(start, end, collider);
        if (!impact) return std::nullopt;

        RaycastHit hit{collider.GetCollider(), impact->point, impact->normal, Math::Lerp(from, to, impact->fraction)};
        Sharpen(hit, target, impact->triangle);
        return hit;
    }

    std::optional<RaycastHit> RayAgainstBox(const ColliderProxy& collider) const {
        const Shape& box = collider.GetShape();
        // In the box's own space its sides lie along the axes. Turning does not change lengths, so
        // distances found there hold for the world ray too.
        const Vector3 origin = Inverse(box.rotation) * (ray.origin - box.position);
        const Vector3 direction = Inverse(box.rotation) * ray.direction;
        const auto crossing = CrossBox(Bounds::Around({}, box.form.scale), origin, Reciprocals(direction), reach);
        // Without an axis there is no side to take a normal from, so the box counts as missed.
        if (!crossing || crossing->axis < 0) return std::nullopt;

        Vector3 normal;
        // Against the ray: going toward +x, it enters through the side that faces -x.
        normal[crossing->axis] = -Math::Sign(direction[crossing->axis]);
        return RaycastHit{collider.GetCollider(), ray.PointAt(crossing->enter), box.rotation * normal, crossing->enter};
    }

    static std::optional<Impact> TraceRay(const btTransform& start, const btTransform& end, ColliderProxy& collider) {
        btCollisionObject& object = collider.Object();
        RayCallback callback;
        // Tests this one object whether or not it was added to the dynamics world, so triggers and
        // pieces of dynamic bodies can be hit too.
        btCollisionWorld::rayTestSingle(start, end, &object, object.getCollisionShape(), object.getWorldTransform(),
                                        callback);
        return callback.impact;
    }

    std::optional<Impact> Sweep(const btTransform& start, const btTransform& end, ColliderProxy& collider) const {
        btCollisionObject& object = collider.Object();
        const BulletShape swept(shape.form);
        SweepCallback callback;
        btCollisionWorld::objectQuerySingle(static_cast<btConvexShape*>(swept.Get()), start, end, &object,
                                            object.getCollisionShape(), object.getWorldTransform(), callback, 0);
        return callback.impact;
    }

    /// Bullet's points and normals come from an iteration, and are off by degrees. Most can be had exactly.
    void Sharpen(RaycastHit& hit, const Shape& target, int triangle) const {
        const Vector3 center = ray.PointAt(hit.distance);
        if (shape.Is(Kind::None)) {
            hit.point = center;
            if (target.Is(Kind::Capsule)) {
                // Straight out from the nearest point of the axis. This serves sphere colliders
                // too, which are capsules of height 0.
                hit.normal = Normalized(center - ClosestPointOnSegment(center, target.Axis().a, target.Axis().b));
            } else if (triangle >= 0) {
                const Vector3 normal = target.TriangleAt(triangle).Normal();
                // Turned to face the ray, since a mesh can be hit from either side: for a ray
                // going up, (0, 1, 0) becomes (0, -1, 0).
                hit.normal = normal * -Math::Sign(Dot(normal, ray.direction));
            }
        } else if (triangle >= 0) {
            // The shape's axis is moved along to where it is at the hit, and the normal runs from
            // the triangle toward it.
            const NearestPoints points =
                physics::Nearest(shape.Axis() + (center - ray.origin), target.TriangleAt(triangle));
            hit.point = points.second;
            hit.normal = Normalized(points.first - points.second);
        } else if (shape.form.halfLength == 0) {
            // A sphere touches the target where that is closest to its center. A longer capsule
            // that meets something without a known triangle keeps Bullet's values.
            hit.point = target.ClosestPoint(center);
            hit.normal = Normalized(center - hit.point);
        }
    }

    PhysicsWorld& world = PhysicsWorld::Current();
    Shape shape;
    // Has to stay above inverseDirection, which is initialized from its direction.
    Ray ray;
    Vector3 inverseDirection, extents;
    float reach;
    Filter filter;
};

/// So many colliders overlap a shape at the most in a level's play, with room to spare, so that a query in play does
/// not take memory.
constexpr std::size_t UsualOverlaps = 64;

int Overlap(const Shape& shape, Results<Ref<Collider>> results, Filter filter) {
    static std::vector<Ref<Collider>> found = [] {
        std::vector<Ref<Collider>> room;
        room.reserve(UsualOverlaps);
        return room;
    }();
    found.clear();
    PhysicsWorld& world = PhysicsWorld::Current();
    world.ForEachIn(shape.GetBounds(), [&](ColliderProxy& collider) {
        if (filter.Accepts(collider) && world.Penetration(shape, collider)) found.push_back(collider.GetCollider());
    });
    // Ordered by id, so that the result does not depend on how the tree was built.
    std::ranges::sort(found, {}, [](const Ref<Collider>& collider) { return collider->InstanceId(); });
    return results.Take(found);
}

}  // namespace

Transform& RaycastHit::BodyTransform() const {
    const Ref<Rigidbody> body = collider->AttachedRigidbody();
    return body ? body->GetTransform() : collider->GetTransform();
}

namespace Physics {

std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask layers,
                                  Triggers triggers) {
    // A shape with just a position is of no kind, which makes this a ray.
    return Cast({.position = origin}, direction, maxDistance, {layers, triggers}).Nearest();
}

std::optional<RaycastHit> SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                     LayerMask layers, Triggers triggers) {
    return Cast(Shape::Sphere(origin, radius), direction, maxDistance, {layers, triggers}).Nearest();
}

std::optional<RaycastHit> CapsuleCast(Vector3 a, Vector3 b, float radius, Vector3 direction, float maxDistance,
                                      LayerMask layers, Triggers triggers) {
    // The distance of a hit is how far the capsule travels, not a length measured from a or b.
    return Cast(Shape::CapsuleAround({a, b}, radius), direction, maxDistance, {layers, triggers}).Nearest();
}

int RaycastAll(Vector3 origin, Vector3 direction, Results<RaycastHit> hits, float maxDistance, LayerMask layers,
               Triggers triggers) {
    return Cast({.position = origin}, direction, maxDistance, {layers, triggers}).All(hits);
}

int CapsuleCastAll(Vector3 a, Vector3 b, float radius, Vector3 direction, Results<RaycastHit> hits, float maxDistance,
                   LayerMask layers, Triggers triggers) {
    return Cast(Shape::CapsuleAround({a, b}, radius), direction, maxDistance, {layers, triggers}).All(hits);
}

int OverlapSphere(Vector3 center, float radius, Results<Ref<Collider>> colliders, LayerMask layers, Triggers triggers) {
    return Overlap(Shape::Sphere(center, radius), colliders, {layers, triggers});
}

int OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation, Results<Ref<Collider>> colliders,
               LayerMask layers, Triggers triggers) {
    // Shape::Box takes the full size, so half extents of (1, 2, 1) become (2, 4, 2).
    return Overlap(Shape::Box(center, halfExtents * 2, rotation), colliders, {layers, triggers});
}

}  // namespace Physics
}  // namespace engine
