#pragma once

#include <memory>
#include <vector>

#include "game/golems/pathfinding/NodeContent.h"

/// Shapes on the ground plane, where (x, y) stands for the world's (x, z).
namespace Pathfinding {

struct Circle {
    static constexpr float TAU = engine::Math::Tau;

    float radius = 0;
    engine::Vector2 center;

    float Circumference() const { return radius * TAU; }
    float ArcLength(float arcDegrees) const { return arcDegrees / 360 * Circumference(); }
    bool Overlaps(const Circle& otherCircle) const;
    /// True for every circle that lies inside this one, and for some that only reach far into it.
    bool Contains(const Circle& otherCircle) const;

    /// The key by which the generator knows it.
    int GetHashCode() const;
    /// Allows for rounding.
    bool operator==(const Circle& other) const;
};

/// An arc that runs counter-clockwise along a circle.
struct EdgeInfo {
    engine::Vector2 startPoint, endPoint;    ///< From the circle's centre.
    float arcAngle = 0;                      ///< Radians, judged by the chord; it only sets how finely to sample.
    std::vector<engine::Vector2> arcPoints;  ///< In the world, without the two ends.
};

/// What the links of an arc hold as their info.
using SharedEdgeInfo = std::shared_ptr<const EdgeInfo>;

struct Edge {
    static constexpr int NoCircle = -1;

    engine::Vector2 a, b;
    int circleAhash = NoCircle, circleBhash = NoCircle;  ///< The keys of the circles that a tangent joins.
    SharedEdgeInfo edgeInfo = nullptr;                   ///< Null when it is straight.

    // An edge and its reverse are the same.
    int GetHashCode() const;
    bool operator==(const Edge& other) const;
};

}  // namespace Pathfinding
