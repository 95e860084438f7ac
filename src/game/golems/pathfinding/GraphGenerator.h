#pragma once

#include <span>

#include "engine/types/Object.h"
#include "game/golems/pathfinding/Graph.h"
#include "game/golems/pathfinding/PathfindingUtilities.h"
#include "game/golems/pathfinding/Shapes.h"

namespace Pathfinding {

class Agent;

/// Builds the graph of shortest ways round a set of circles. A way "surfs" along the tangents that two circles share,
/// and "hugs" a circle from one tangent to the next. Everything is tested against every circle, so keep them few.
class GraphGenerator {
public:
    using Point = engine::Vector2;
    using Edges = std::vector<Edge>;

    /// The nodes of tangents hold their circle's key as info, and the links of arcs a `SharedEdgeInfo`.
    Graph<Point> graph;
    /// An edge no longer than this is left out.
    float DistanceTolerance = 0.25f;

    // By the key of a circle, but for the surfing edges, which go by the key of a pair.
    const OrderedMap<Circle>& Circles() const { return circles; }
    const OrderedMap<std::vector<Point>>& PointsOnCircle() const { return pointsOnCircle; }
    const OrderedMap<Edges>& SurfingEdges() const { return surfingEdges; }
    const OrderedMap<Edges>& HuggingEdges() const { return huggingEdges; }

    Point Start() const { return start; }
    Point Goal() const { return goal; }
    void SetStart(Point point) { start = point; }
    void SetGoal(Point point) { goal = point; }
    void SetAgent(engine::Ref<Agent> owner) { agent = owner; }

    /// Set the start and the goal first: they join the obstacles as circles of no radius, and so get tangents too.
    /// Throws `ArgumentError`, changing nothing, if a circle is there twice.
    void SetCircles(std::span<const Circle> obstacles);
    void GenerateGraph();

    void AddStartAndGoalToGraph();
    void RemoveStartAndGoalFromGraph();

private:
    void GetSurfingEdges(const Circle& c1, const Circle& c2);
    void DiscardOverlappingSurfingEdges(Edges& edges, const Circle& c1, const Circle& c2) const;

    void GetHuggingEdges();
    void GetPointsOnCircle();
    void GenerateHuggingEdges();
    void DiscardOverlappingHuggingEdges();
    bool DiscardOverlappingHuggingEdge(int key, const Edge& edge) const;

    void GetGraph();
    bool ConnectPointToNode(const Node<Point>& point, const Node<Point>& node) const;
    bool CanConnectNodes(const Edge& edge) const;

    engine::Ref<Agent> agent;
    OrderedMap<Circle> circles;
    OrderedMap<std::vector<Point>> pointsOnCircle;
    OrderedMap<Edges> surfingEdges, huggingEdges;
    Point start, goal;
};

}  // namespace Pathfinding
