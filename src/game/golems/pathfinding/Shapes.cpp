/*
 * Tests circles against each other, and gives circles and edges their hashes and an equality with
 * tolerance.
 */
#include "game/golems/pathfinding/Shapes.h"

using namespace engine;

namespace Pathfinding {

bool Circle::Overlaps(const Circle& otherCircle) const {
    // Circles that only touch do not overlap: radii 1 and 2 with centres 3 apart compare 9 with 9.
    return Math::Square(radius + otherCircle.radius) > DistanceSquared(center, otherCircle.center);
}

bool Circle::Contains(const Circle& otherCircle) const {
    return Math::Square(radius) > Math::Square(otherCircle.radius) + DistanceSquared(center, otherCircle.center);
}

int Circle::GetHashCode() const { return static_cast<int>(HashOfAll({center.x, center.y, radius})); }

bool Circle::operator==(const Circle& other) const {
    return std::abs(radius - other.radius) < 0.001f && Near(center, other.center);
}

// A sum does not depend on order, so an edge and its reverse get the same hash.
int Edge::GetHashCode() const { return static_cast<int>(HashOf(a) + HashOf(b)); }

bool Edge::operator==(const Edge& other) const {
    return (Near(a, other.a) && Near(b, other.b)) || (Near(a, other.b) && Near(b, other.a));
}

}  // namespace Pathfinding
