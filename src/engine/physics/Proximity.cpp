/*
 * Finds nearest points by trying the face of a triangle first and falling back on its edges. The
 * triangle queries share one test for lying over the face and keep the best candidate so far as a
 * pair of points. In each pair the first point belongs to the first argument, an order that holds
 * through the nested calls.
 */
#include "engine/physics/Proximity.h"

namespace engine::physics {
namespace {

// The edges run round the triangle in one direction, which the side test in IsOverFace relies on.
std::array<Segment, 3> EdgesOf(const Triangle& t) { return {{{t.a, t.b}, {t.b, t.c}, {t.c, t.a}}}; }

/// Whether the point lies straight above or below the triangle.
bool IsOverFace(Vector3 point, const Triangle& triangle, Vector3 normal) {
    if (normal == Vector3::Zero) return false;
    for (const Segment& edge : EdgesOf(triangle)) {
        // Inside, the point is on the same side of all three edges; on an edge the product is 0
        // and still counts as over. For corners (0,0,0), (1,0,0), (0,1,0), the point (0.25,0.25,5)
        // gives 0.25, 0.5 and 0.25, while (1,1,5) gives -1 at the second edge.
        if (Dot(Cross(edge.b - edge.a, point - edge.a), normal) < 0) return false;
    }
    return true;
}

void KeepNearer(NearestPoints& best, const NearestPoints& other) {
    if (other.DistanceSquared() < best.DistanceSquared()) best = other;
}

}  // namespace

Vector3 Triangle::Normal() const {
    const Vector3 cross = Cross(b - a, c - a);
    return cross / Length(cross);
}

Vector3 ClosestPointOnTriangle(Vector3 point, const Triangle& triangle) {
    const Vector3 normal = triangle.Normal();
    if (IsOverFace(point, triangle, normal)) return point - normal * Dot(point - triangle.a, normal);

    NearestPoints best{point, triangle.a};
    for (const Segment& edge : EdgesOf(triangle))
        KeepNearer(best, {point, ClosestPointOnSegment(point, edge.a, edge.b)});
    return best.second;
}

NearestPoints Nearest(const Segment& first, const Segment& second) {
    const Vector3 u = first.b - first.a, v = second.b - second.a;
    const Vector3 across = Cross(u, v);
    // For (0,0,0)-(2,0,0) and (1,-1,1)-(1,1,1) this is 8 / 16 = 0.5, which leads to (1,0,0) and
    // (1,0,1).
    const float along = Math::Ratio(Dot(Cross(second.a - first.a, v), across), LengthSquared(across));

    // The nearest point of the two lines, held to each segment in turn.
    const Vector3 onSecond = ClosestPointOnSegment(Lerp(first.a, first.b, along), second.a, second.b);
    return {ClosestPointOnSegment(onSecond, first.a, first.b), onSecond};
}

NearestPoints Nearest(const Segment& segment, const Triangle& triangle) {
    const Vector3 normal = triangle.Normal();
    const float heightA = Dot(segment.a - triangle.a, normal), heightB = Dot(segment.b - triangle.a, normal);

    // If the segment's point that is nearest the plane lies over the face, no edge can be nearer.
    const float along = Math::Clamp01(Math::Ratio(heightA, heightA - heightB));
    const Vector3 lowest = Lerp(segment.a, segment.b, along);
    if (IsOverFace(lowest, triangle, normal)) return {lowest, lowest - normal * Math::Lerp(heightA, heightB, along)};

    NearestPoints best{segment.a, triangle.a};
    for (const Segment& edge : EdgesOf(triangle)) KeepNearer(best, Nearest(segment, edge));
    // The lowest point may lie beside the triangle while an end is over the face, and that end can
    // be nearer to the face than the segment is to an edge.
    if (IsOverFace(segment.a, triangle, normal)) KeepNearer(best, {segment.a, segment.a - normal * heightA});
    if (IsOverFace(segment.b, triangle, normal)) KeepNearer(best, {segment.b, segment.b - normal * heightB});
    return best;
}

}  // namespace engine::physics
