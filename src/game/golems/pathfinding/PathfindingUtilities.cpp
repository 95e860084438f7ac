#include "game/golems/pathfinding/PathfindingUtilities.h"

using namespace engine;

namespace Pathfinding::PathfindingUtilities {
namespace {

/// Counter-clockwise from the lower left; -1 for what is not a number.
int Quad(Vector2 v) {
    if (std::isnan(v.x) || std::isnan(v.y)) return -1;
    if (v.y < 0) return v.x < 0 ? 0 : 1;
    return v.x < 0 ? 3 : 2;
}

}  // namespace

Vector2 RotateVector(Vector2 vec, float radians) {
    const float cos = std::cos(radians), sin = std::sin(radians);
    return {cos * vec.x - sin * vec.y, sin * vec.x + cos * vec.y};
}

std::vector<Vector2> SplitArc(Vector2 a, Vector2 b, int splits) {
    const float sweep = Cross(a, b) >= 0 ? Angle(a, b) : 360 - Angle(a, b);
    const float step = Math::Ratio(sweep * Math::DegToRad, static_cast<float>(splits) + 1);
    std::vector<Vector2> points;
    for (int i = 1; i <= splits; ++i) points.push_back(RotateVector(a, step * static_cast<float>(i)));
    return points;
}

Vector2 GetClosestPointOnLineSegment(Vector2 a, Vector2 b, Vector2 point) {
    return Lerp(a, b, Math::Ratio(Dot(point - a, b - a), DistanceSquared(a, b)));
}

int VectorPolarCompare(Vector2 p, Vector2 q) {
    // Left as it is, the zero vector would tie with every direction of its quadrant.
    if (p == Vector2::Zero) p = Vector2::Right;
    if (q == Vector2::Zero) q = Vector2::Right;
    if (Quad(p) != Quad(q)) return Quad(p) < Quad(q) ? -1 : 1;
    // A double holds the product of two floats without rounding.
    const double ahead = double{p.x} * double{q.y}, behind = double{p.y} * double{q.x};
    return ahead > behind ? -1 : ahead < behind ? 1 : 0;
}

}  // namespace Pathfinding::PathfindingUtilities
