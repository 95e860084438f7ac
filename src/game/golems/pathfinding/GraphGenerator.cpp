/*
 * Builds a graph of the shortest ways round a set of circles. Straight surfing edges are the
 * tangents between pairs of circles, and hugging edges are the arcs between neighbouring touch
 * points on one rim. SetCircles must come first, since later steps look circles up by the hash
 * that it files them under. GenerateGraph then makes the surfing edges, derives the arcs from
 * their touch points, drops what other circles block, and turns the rest into nodes and links,
 * with start and goal joined last.
 */
#include "game/golems/pathfinding/GraphGenerator.h"

using namespace engine;

namespace Pathfinding {
namespace {

using namespace PathfindingUtilities;

constexpr float ArcPointsPerUnit = 3;
/// A sight line ends this fraction of the radius outside a node's circle, so that the circle itself cannot block it.
constexpr float SightMargin = 0.1f;
constexpr float DirectCost = 1;

/// Rounding can take the cosine of touching circles just past one.
float ArcCos(float cosine) { return std::acos(Math::Clamp(cosine, -1, 1)); }

// A sum is the same in either order, so both orders of a pair share one key. Adding as unsigned
// lets an overflow wrap, where signed overflow would be undefined.
int GetCombinedHash(const Circle& c1, const Circle& c2) {
    return static_cast<int>(static_cast<unsigned>(c1.GetHashCode()) + static_cast<unsigned>(c2.GetHashCode()));
}

/// The first list under a key stays.
void AddEdges(OrderedMap<GraphGenerator::Edges>& map, int key, GraphGenerator::Edges edges) {
    if (!map.Contains(key)) map[key] = std::move(edges);
}

/// The two tangents that touch `c2` on the same side as `c1` (`side` 1), or on the other (-1).
void AddBitangents(const Circle& c1, const Circle& c2, float side, GraphGenerator::Edges& edges) {
    // For radii 2 and 1 at a distance of 6, side 1 gives a cosine of 1/6, and side -1 gives 3/6,
    // an angle of 60 degrees. The angle stays in radians for RotateVector.
    const float angle = ArcCos(Math::Ratio(c1.radius - side * c2.radius, Distance(c1.center, c2.center)));
    const Vector2 along = Normalized(c2.center - c1.center);
    for (const float turn : {-angle, angle}) {
        // A negative side flips the second touch point to the far side of its circle, so that the
        // tangent crosses between the two. A circle of radius 0 is touched at its centre.
        edges.push_back({c1.center + RotateVector(along * c1.radius, turn),
                         c2.center + RotateVector(along * (side * c2.radius), turn), c1.GetHashCode(),
                         c2.GetHashCode()});
    }
}

void GetInternalBitangents(const Circle& c1, const Circle& c2, GraphGenerator::Edges& edges) {
    // Tangents that cross between the circles exist only while the circles are apart, as the sum
    // of the radii must not exceed the distance.
    if (!c1.Overlaps(c2)) AddBitangents(c1, c2, -1, edges);
}

void GetExternalBitangents(const Circle& c1, const Circle& c2, GraphGenerator::Edges& edges) {
    // Outer tangents still exist for circles that overlap, but not once one lies within the other.
    if (!c1.Contains(c2) && !c2.Contains(c1)) AddBitangents(c1, c2, 1, edges);
}

/// Whether a straight edge passes inside the circle. Touching is allowed, and an edge of no length passes nowhere.
bool DiscardOverlappingSurfingEdge(const Edge& edge, const Circle& circle) {
    return edge.a != edge.b &&
           Distance(GetClosestPointOnLineSegment(edge.a, edge.b, circle.center), circle.center) < circle.radius;
}

// Orders points by their direction from the centre, so that neighbours in the sorted list are
// neighbours on the rim.
struct VectorPolarComparer {
    Vector2 center;

    bool operator()(Vector2 p, Vector2 q) const { return VectorPolarCompare(p - center, q - center) < 0; }
};

SharedEdgeInfo GetHuggingEdgeInfo(Vector2 p1, Vector2 p2, const Circle& circle) {
    const Vector2 from = p1 - circle.center, to = p2 - circle.center;
    const float arcAngle = ArcCos(1 - Math::Ratio(DistanceSquared(from, to), Math::Square(2 * circle.radius)));
    const int splits = Math::TruncateToInt(circle.ArcLength(arcAngle * Math::RadToDeg) * ArcPointsPerUnit);
    // A short arc truncates to no splits, as a length of 0.3 times 3 gives 0.9, so at least one is
    // asked for.
    std::vector<Vector2> points = SplitArc(from, to, std::max(splits, 1));
    for (Vector2& point : points) point += circle.center;
    // The end points stay relative to the centre, because CutsArc takes their bearings from there,
    // while the split points have been moved back to the ground.
    return std::make_shared<EdgeInfo>(EdgeInfo{from, to, arcAngle, std::move(points)});
}

float Bearing(Vector2 v) { return SignedAngle(Vector2::Right, v); }

/// Whether `angle` lies strictly within the counter-clockwise sweep from `start` to `end`.
bool CompareAngles(float angle, float start, float end) {
    // A start greater than the end means that the sweep passes the point where bearings wrap. From
    // 170 to -170 degrees, 175 lies within and 0 does not.
    return start <= end ? start < angle && angle < end : angle > start || angle < end;
}

/// Whether the rim of `other` crosses an arc of `circle`.
bool CutsArc(const Circle& circle, const EdgeInfo& arc, const Circle& other) {
    const float distance = Distance(circle.center, other.center);
    // Circles that share a centre or lie apart have no crossing rims, and neither do those where
    // one lies inside the other, which the next check handles.
    if (distance == 0 || distance > circle.radius + other.radius) return false;
    if (distance < std::abs(circle.radius - other.radius)) return false;

    // Distance from this centre to the line through both crossings. Radii of 5 and 5 at a distance
    // of 8 give 4, so the crossings lie acos(4/5), about 37 degrees, to either side of the line
    // between the centres.
    const float toChord =
        (Math::Square(circle.radius) - Math::Square(other.radius) + Math::Square(distance)) / (2 * distance);
    const float spread = ArcCos(Math::Ratio(toChord, circle.radius));
    const Vector2 toward = Normalized(other.center - circle.center) * circle.radius;
    const auto cutsAt = [&](float turn) {
        return CompareAngles(Bearing(RotateVector(toward, turn)), Bearing(arc.startPoint), Bearing(arc.endPoint));
    };
    // A spread of zero means that the rims merely touch, which does not cut the arc.
    return spread != 0 && (cutsAt(-spread) || cutsAt(spread));
}

}  // namespace

void GraphGenerator::SetCircles(std::span<const Circle> obstacles) {
    // Filled aside and moved in at the end, so a duplicate that throws leaves the previous circles
    // untouched.
    OrderedMap<Circle> keyed;
    for (const Circle& circle : obstacles) {
        if (keyed.Contains(circle.GetHashCode())) throw ArgumentError("Duplicate circle at " + TextOf(circle.center));
        keyed[circle.GetHashCode()] = circle;
    }
    // Start and goal join as circles of radius 0, so that tangents run to them as to any other
    // circle. If both hash alike, neither is added.
    const Circle ends[] = {{0, start}, {0, goal}};
    if (ends[0].GetHashCode() != ends[1].GetHashCode()) {
        for (const Circle& end : ends) {
            keyed.Remove(end.GetHashCode());
            keyed[end.GetHashCode()] = end;
        }
    }
    circles = std::move(keyed);
}

void GraphGenerator::GenerateGraph() {
    surfingEdges.Clear();
    for (const auto& [key1, c1] : circles) {
        for (const auto& [key2, c2] : circles) {
            // Each pair comes up in both orders, and GetSurfingEdges returns early on the second.
            if (c1 != c2) GetSurfingEdges(c1, c2);
        }
    }
    GetHuggingEdges();
    GetGraph();
}

void GraphGenerator::GetSurfingEdges(const Circle& c1, const Circle& c2) {
    const int pair = GetCombinedHash(c1, c2);
    if (surfingEdges.Contains(pair)) return;
    Edges edges;
    GetInternalBitangents(c1, c2, edges);
    GetExternalBitangents(c1, c2, edges);
    DiscardOverlappingSurfingEdges(edges, c1, c2);
    // A pair is stored even if no edge is left, which marks it as done.
    AddEdges(surfingEdges, pair, std::move(edges));
}

void GraphGenerator::DiscardOverlappingSurfingEdges(Edges& edges, const Circle& c1, const Circle& c2) const {
    for (const auto& entry : circles) {
        const Circle& third = entry.second;
        // A tangent touches its own two circles, and rounding could make that look like passing
        // inside.
        if (third == c1 || third == c2) continue;
        std::erase_if(edges, [&](const Edge& edge) { return DiscardOverlappingSurfingEdge(edge, third); });
    }
}

void GraphGenerator::GetHuggingEdges() {
    GetPointsOnCircle();
    GenerateHuggingEdges();
    DiscardOverlappingHuggingEdges();
}

void GraphGenerator::GetPointsOnCircle() {
    pointsOnCircle.Clear();
    for (const auto& [pair, edges] : surfingEdges) {
        for (const Edge& edge : edges) {
            AddToDictList(pointsOnCircle, edge.circleAhash, edge.a);
            AddToDictList(pointsOnCircle, edge.circleBhash, edge.b);
        }
    }
    // GenerateHuggingEdges joins consecutive points, so they must be in order round the rim by
    // then.
    for (auto& [key, points] : pointsOnCircle) std::ranges::sort(points, VectorPolarComparer{circles.At(key).center});
}

void GraphGenerator::GenerateHuggingEdges() {
    huggingEdges.Clear();
    for (const auto& [key, points] : pointsOnCircle) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            // The modulo closes the ring: three points give the arcs 0-1, 1-2 and 2-0. A lone
            // point gives an arc to itself, which GetGraph drops for having no length.
            const Vector2 from = points[i], to = points[(i + 1) % points.size()];
            const Edge arc{.a = from, .b = to, .edgeInfo = GetHuggingEdgeInfo(from, to, circles.At(key))};
            AddToDictList(huggingEdges, key, arc);
        }
    }
}

void GraphGenerator::DiscardOverlappingHuggingEdges() {
    for (auto& arcs : huggingEdges) {
        std::erase_if(arcs.second, [&](const Edge& edge) { return DiscardOverlappingHuggingEdge(arcs.first, edge); });
    }
}

// One crossing by another circle is enough to drop the whole arc; it is not shortened.
bool GraphGenerator::DiscardOverlappingHuggingEdge(int key, const Edge& edge) const {
    const Circle& circle = circles.At(key);
    return std::ranges::any_of(circles, [&](const auto& other) {
        return other.first != key && CutsArc(circle, *edge.edgeInfo, other.second);
    });
}

void GraphGenerator::GetGraph() {
    graph.Clear();
    for (const auto& [pair, edges] : surfingEdges) {
        for (const Edge& edge : edges) {
            const float length = Distance(edge.a, edge.b);
            if (length <= DistanceTolerance) continue;
            // The circle's hash travels with the node, and ConnectPointToNode reads it back.
            // Points that several edges share are added again, but ConnectNodes links the first
            // match, so the repeats stay unlinked.
            graph.AddNode(std::make_shared<Node<Point>>(edge.a, edge.circleAhash));
            graph.AddNode(std::make_shared<Node<Point>>(edge.b, edge.circleBhash));
            graph.ConnectNodes(edge.a, edge.b, length);
        }
    }
    // Arcs add no nodes of their own, so the surfing edges have to be in the graph before them.
    for (const auto& [key, arcs] : huggingEdges) {
        for (const Edge& arc : arcs) {
            const float chord = Distance(arc.a, arc.b);
            if (chord > DistanceTolerance) graph.ConnectNodes(arc.a, arc.b, chord, arc.edgeInfo);
        }
    }
    AddStartAndGoalToGraph();
}

void GraphGenerator::AddStartAndGoalToGraph() {
    const NodePtr<Point> ends[] = {std::make_shared<Node<Point>>(start), std::make_shared<Node<Point>>(goal)};
    for (const NodePtr<Point>& end : ends) graph.AddNode(end);
    // Both ends are added before this loop because adding a node could invalidate the iteration.
    // Connecting changes only links.
    for (const NodePtr<Point>& node : graph) {
        // Starts and goals, these and any earlier ones, lie on no circle.
        if (!node->Info().has_value()) continue;
        for (const NodePtr<Point>& end : ends) {
            if (ConnectPointToNode(*end, *node)) graph.ConnectNodes(*node, *end, Distance(node->Content, end->Content));
        }
    }
    if (CanConnectNodes({start, goal})) graph.ConnectNodes(start, goal, DirectCost);
}

void GraphGenerator::RemoveStartAndGoalFromGraph() {
    graph.RemoveNode(start);
    graph.RemoveNode(goal);
}

bool GraphGenerator::ConnectPointToNode(const Node<Point>& point, const Node<Point>& node) const {
    // The node must carry a circle's hash, which the caller ensures by skipping nodes without
    // info, and that circle must still be in the map.
    const Circle& circle = circles.At(std::any_cast<int>(node.Info()));
    // On a circle of radius 2 the sight line ends 2.2 from the centre.
    return CanConnectNodes({point.Content, node.Content + (node.Content - circle.center) * SightMargin});
}

bool GraphGenerator::CanConnectNodes(const Edge& edge) const {
    // The circles of start and goal never block, as no distance is less than their radius of 0.
    return std::ranges::none_of(circles, [&](const auto& c) { return DiscardOverlappingSurfingEdge(edge, c.second); });
}

}  // namespace Pathfinding
