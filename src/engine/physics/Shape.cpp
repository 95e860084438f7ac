/*
 * Builds collider shapes in world space and answers queries on them: bounds, closest point and
 * surface triangles. Meshes and boxes keep their corners unscaled and go through scale, rotation
 * and position when a triangle or the bounds are asked for, while a capsule is worked out from its
 * axis and radius alone. The factories keep every scale away from zero, which the queries that
 * invert the transform rely on.
 */
#include "engine/physics/Shape.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>

#include "engine/physics/Bullet.h"

namespace engine::physics {
namespace {

using Kind = Shape::Kind;

/// Bullet cannot work with a shape that has been scaled to nothing.
constexpr float Thinnest = 1e-3f;

// The negated test also replaces NaN, which fails every comparison. A larger negative scale keeps
// its sign, so -2 stays -2 and still mirrors, but -0.0005 becomes +0.001.
Vector3 Thickened(Vector3 scale) {
    for (int axis = 0; axis < 3; ++axis) {
        if (!(std::abs(scale[axis]) > Thinnest)) scale[axis] = Thinnest;
    }
    return scale;
}

// A box has no mesh of its own and borrows the shared cube, stretched by its size. Not for `None`
// or a capsule, whose mesh pointer is null.
const MeshGeometry& SurfaceOf(const Shape& shape) {
    if (shape.Is(Kind::Box)) return MeshGeometry::Cube();
    return shape.Is(Kind::Hull) ? shape.form.mesh->Hull() : *shape.form.mesh;
}

Matrix4 LocalToWorld(const Shape& shape) { return Matrix4::Compose(shape.position, shape.rotation, shape.form.scale); }

void AppendCapsule(const Shape& shape, std::vector<Triangle>& triangles) {
    constexpr int Sides = 12, RingsPerEnd = 4;
    const auto corner = [&](int ring, int side) {
        const bool top = ring < RingsPerEnd;
        // Rings 0 to 3 tilt by 0, 30, 60 and 90 degrees around the upper end, rings 4 to 7 by 90,
        // 120, 150 and 180 around the lower. Rings 3 and 4 thus share a tilt, and the strip
        // between them is the straight wall.
        const float tilt = 90.0f * (top ? ring : ring - 1) / (RingsPerEnd - 1), turn = 360.0f * side / Sides;
        const Vector3 outward =
            FromXZ(Vector2{Math::SinDeg(turn), Math::CosDeg(turn)} * Math::SinDeg(tilt), Math::CosDeg(tilt));
        const Segment axis = shape.Axis();
        return (top ? axis.b : axis.a) + shape.rotation * outward * shape.form.radius;
    };
    for (int ring = 0; ring + 1 < 2 * RingsPerEnd; ++ring) {
        for (int side = 0; side < Sides; ++side) {
            const Vector3 a = corner(ring, side), b = corner(ring + 1, side);
            const Vector3 c = corner(ring + 1, side + 1), d = corner(ring, side + 1);
            // Drops triangles with no area: at each tip a whole ring falls on one point, and in a
            // sphere rings 3 and 4 coincide.
            if (!Near(a, b) && !Near(b, c)) triangles.push_back({a, b, c});
            if (!Near(c, d) && !Near(d, a)) triangles.push_back({a, c, d});
        }
    }
}

void AppendFromTree(const Shape& shape, const Bounds& region, std::vector<Triangle>& triangles) {
    struct Collector : btTriangleCallback {
        const Shape& shape;
        std::vector<Triangle>& triangles;

        Collector(const Shape& source, std::vector<Triangle>& out) : shape(source), triangles(out) {}
        // Bullet's own corners are ignored; the index is enough to build the triangle again in
        // world space, with its winding put right.
        void processTriangle(btVector3*, int, int index) override { triangles.push_back(shape.TriangleAt(index)); }
    } collector(shape, triangles);

    // The tree holds the mesh unscaled and unturned, so the region is brought to it rather than
    // the other way round.
    const Bounds local = region.Transformed(Inverse(LocalToWorld(shape)));
    shape.form.mesh->Tree().processAllTriangles(&collector, ToBullet(local.min), ToBullet(local.max));
}

Vector3 ClosestPointOnMesh(const Shape& shape, Vector3 point) {
    const int count = SurfaceOf(shape).TriangleCount();
    Vector3 best = shape.position;
    float bestDistance = Math::Infinity;
    // Only a hull has an inside. The bounds rule out most far points before the faces are tried.
    bool inside = shape.Is(Kind::Hull) && shape.GetBounds().Contains(point);
    for (int i = 0; i < count; ++i) {
        const Triangle triangle = shape.TriangleAt(i);
        // A point behind every face is inside. This has to come before the `continue` below, or
        // faces skipped for their distance would never be asked.
        inside = inside && Dot(point - triangle.a, triangle.Normal()) <= 0;
        // The triangle's bounding box is never farther than the triangle, so if the box is no
        // nearer than the best so far, the exact test cannot win.
        if (DistanceSquared(point, triangle.GetBounds().ClosestPoint(point)) >= bestDistance) continue;
        const Vector3 closest = ClosestPointOnTriangle(point, triangle);
        if (const float distance = DistanceSquared(point, closest); distance < bestDistance) {
            best = closest, bestDistance = distance;
        }
    }
    return inside ? point : best;
}

}  // namespace

Shape Shape::Box(Vector3 center, Vector3 size, Quaternion rotation) {
    return {{.kind = Kind::Box, .scale = Abs(Thickened(size))}, center, rotation};
}

Shape Shape::Capsule(Vector3 center, float radius, float height, Quaternion rotation) {
    radius = Math::Max(radius, Thinnest);
    // `height` includes both round ends: radius 0.5 and height 2 give a half length of 0.5. A
    // height below twice the radius gives 0, a sphere.
    const float halfLength = Math::Max(height / 2 - radius, 0);
    return {{.kind = Kind::Capsule, .radius = radius, .halfLength = halfLength}, center, rotation};
}

Shape Shape::CapsuleAround(const Segment& axis, float radius) {
    const Vector3 along = axis.b - axis.a;
    return Capsule(axis.Middle(), radius, Length(along) + 2 * radius, Quaternion::FromTo(Vector3::Up, along));
}

Shape Shape::OfMesh(const Mesh& mesh, bool convex, Vector3 position, Quaternion rotation, Vector3 scale) {
    auto geometry = MeshGeometry::Of(mesh);
    // A mesh without geometry becomes `None`. The kind is settled first, because the next line
    // moves the pointer away.
    const Kind kind = !geometry ? Kind::None : convex ? Kind::Hull : Kind::Triangles;
    return {{.kind = kind, .scale = Thickened(scale), .mesh = std::move(geometry)}, position, rotation};
}

Segment Shape::Axis() const {
    const Vector3 half = rotation * Vector3{0, form.halfLength, 0};
    return {position - half, position + half};
}

Triangle Shape::TriangleAt(int index) const {
    Triangle triangle = SurfaceOf(*this).TriangleAt(index);
    for (Vector3* corner : {&triangle.a, &triangle.b, &triangle.c}) {
        *corner = position + rotation * Scaled(*corner, form.scale);
    }
    // An odd number of negative factors turns the triangle inside out; swapping two corners makes
    // its normal face outwards again. A scale of (-1, 1, 1) swaps, (-1, -1, 1) does not.
    const bool mirrored = form.scale.x * form.scale.y * form.scale.z < 0;
    if (mirrored) std::swap(triangle.b, triangle.c);
    return triangle;
}

Bounds Shape::GetBounds() const {
    if (Is(Kind::None)) return {position, position};
    if (Is(Kind::Capsule)) return Axis().GetBounds().Grown(form.radius);
    return (form.mesh ? *form.mesh : MeshGeometry::Cube()).GetBounds().Transformed(LocalToWorld(*this));
}

Vector3 Shape::ClosestPoint(Vector3 point) const {
    if (Is(Kind::None)) return position;
    if (Is(Kind::Capsule)) {
        const Segment axis = Axis();
        return MoveTowards(ClosestPointOnSegment(point, axis.a, axis.b), point, form.radius);
    }
    if (Is(Kind::Box)) {
        // Only position and rotation are undone here, not the size, so distances in the box's
        // space are true ones.
        const Bounds box = Bounds::Around({}, form.scale);
        const Vector3 local = Inverse(rotation) * (point - position);
        return box.Contains(local) ? point : position + rotation * box.ClosestPoint(local);
    }
    return ClosestPointOnMesh(*this, point);
}

void Shape::AppendTriangles(const Bounds& region, std::vector<Triangle>& triangles) const {
    if (Is(Kind::None)) return;
    // A capsule adds all its triangles, whatever the region.
    if (Is(Kind::Capsule)) return AppendCapsule(*this, triangles);
    if (Is(Kind::Triangles)) return AppendFromTree(*this, region, triangles);

    for (int i = 0; i < SurfaceOf(*this).TriangleCount(); ++i) {
        if (const Triangle triangle = TriangleAt(i); triangle.GetBounds().Intersects(region)) {
            triangles.push_back(triangle);
        }
    }
}

}  // namespace engine::physics
