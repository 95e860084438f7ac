/*
 * Checks the pathfinding code piece by piece: the search against an exhaustive one, the links of a
 * graph, and the tangents and arcs laid round circles. Helpers build a graph by hand or let a
 * generator make one from circles; the tests then set a start and a goal, search, and read the
 * path. Each path entry pairs a node with the edge that leaves it, and the last edge costs -1.
 */
#include "engine/math/Random.h"
#include "engine/render/Gizmos.h"
#include "game/golems/pathfinding/AStar.h"
#include "game/golems/pathfinding/GraphGenerator.h"
#include "game/golems/pathfinding/Paths.h"
#include "harness/Capture.h"
#include "support/Fixtures.h"

using namespace engine;
using namespace Pathfinding;

namespace {

NodePtr<Vector2> Add(Graph<Vector2>& graph, Vector2 point) {
    auto node = std::make_shared<Node<Vector2>>(point);
    graph.AddNode(node);
    return node;
}

// The search works on the graph itself, so it can be made before the graph is filled.
AStar<Vector2> SearchOf(Graph<Vector2>& graph) { return {graph, AStarHeuristic<Vector2>::EuclideanDistance()}; }

float CostOf(const GroundPath& path) {
    float cost = 0;
    // Stops one entry early, as the last edge is the -1 marker; i + 1 on the left keeps an empty
    // path from wrapping round.
    for (std::size_t i = 0; i + 1 < path.size(); ++i) cost += path[i].graphEdge.GetCost();
    return cost;
}

/// Tries every way that visits no node twice.
float CheapestWay(const Node<Vector2>& from, Vector2 goal, std::vector<Vector2> visited = {}) {
    if (from.Content == goal) return 0;
    // The list is passed by value, so a node marked here stays open to the sibling branches.
    visited.push_back(from.Content);
    float best = Math::Infinity;
    for (const auto& link : from.links) {
        if (std::ranges::count(visited, link.node->Content)) continue;
        best = std::min(best, link.graphEdge.GetCost() + CheapestWay(*link.node, goal, visited));
    }
    return best;
}

void Generate(GraphGenerator& generator, std::vector<Circle> circles, Vector2 start = {}, Vector2 goal = {}) {
    generator.graph.SetContentEqualsComparer([](Vector2 a, Vector2 b) { return Near(a, b, 0.25f); });
    generator.SetStart(start);
    generator.SetGoal(goal);
    generator.SetCircles(circles);
    generator.GenerateGraph();
}

}  // namespace

TEST(Pathfinding, SearchIsAsCheapAsTryingEveryWay) {
    Random random(8);
    int reachable = 0;
    for (int round = 0; round < 200; ++round) {
        Graph<Vector2> graph;
        std::vector<NodePtr<Vector2>> nodes;
        for (int i = 0; i < 9; ++i) {
            const auto added = Add(graph, random.InsideUnitCircle() * 50);
            for (const auto& other : nodes) {
                // The cost is one to three times the distance, so the straight-line heuristic
                // never overestimates, which A* needs to find the cheapest way.
                const float cost = Distance(added->Content, other->Content) * random.Range(1, 3);
                if (random.Value() < 0.3f) graph.ConnectNodes(*added, *other, cost);
            }
            nodes.push_back(added);
        }
        AStar search = SearchOf(graph);
        search.SetStart(*nodes.front());
        search.SetGoal(*nodes.back());
        const float cheapest = CheapestWay(*nodes.front(), nodes.back()->Content);

        ASSERT_EQ(search.FindPath(), cheapest < Math::Infinity);
        // This holds after a failed search too, though such a path need not begin at the start.
        EXPECT_EQ(search.Path().back().node, nodes.back());
        EXPECT_EQ(search.Path().back().graphEdge.GetCost(), -1);
        if (cheapest == Math::Infinity) continue;
        ++reachable;
        EXPECT_EQ(search.Path().front().node, nodes.front());
        EXPECT_NEAR(CostOf(search.Path()), cheapest, 1e-3f);
    }
    EXPECT_GT(reachable, 100);
}

TEST(Pathfinding, SearchNeedsTwoDifferentNodesOfTheGraph) {
    Graph<Vector2> graph;
    const auto a = Add(graph, {0, 0}), b = Add(graph, {1, 0});
    AStar search = SearchOf(graph);
    EXPECT_THROW(search.FindPath(), ArgumentError);
    EXPECT_THROW(search.SetStart(Vector2{5, 5}), ArgumentError);
    EXPECT_THROW(graph.Cost(*a, *b), ArgumentError);

    search.SetStart(*a);
    search.SetGoal(*a);
    EXPECT_FALSE(search.FindPath());
    EXPECT_EQ(search.Path().size(), 1u);
    EXPECT_EQ(graph.size(), 0u) << "a search drops unlinked nodes";
}

TEST(Pathfinding, GraphMergesLikeLinksAndFreesItsNodes) {
    Graph<Vector2> graph;
    graph.SetContentEqualsComparer([](Vector2 p, Vector2 q) { return Near(p, q, 0.25f); });
    const auto a = Add(graph, {0, 0}), twin = Add(graph, {0, 0});
    // Held weakly, so that the graph alone owns b and Clear() has to free it.
    const std::weak_ptr b = Add(graph, {2, 0});
    // Ends are matched by content: the twin stands for a, and 2.2 is within 0.25 of b. The three
    // costs are so close that they make one link, which keeps the cost 2.
    for (const float cost : {2.0f, 2.03125f, 2.0625f}) graph.ConnectNodes(*twin, Vector2{2.2f, 0}, cost);
    // 2.25 is exactly 0.25 from b, which no longer counts as near, so this link leads to a node of
    // its own. Once b is removed, that link and two nodes remain.
    graph.ConnectNodes(*a, Vector2{2.25f, 0}, 9);
    EXPECT_EQ(a->links.size(), 2u);
    EXPECT_TRUE(twin->links.empty());
    EXPECT_EQ(graph.Cost(*a, *b.lock()), 2);

    graph.RemoveNode(*b.lock());
    EXPECT_EQ(a->links.size(), 1u);
    EXPECT_EQ(graph.size(), 2u);
    graph.Clear();
    EXPECT_TRUE(b.expired());
}

TEST(Pathfinding, CirclesShareTheTangentsThatNothingBlocks) {
    const Circle first{2, {0, 20}}, apart{2, {10, 20}};
    // Each tangent touches the first circle once, and n touching points part it into n arcs. Two
    // circles that lie apart have two outer and two inner tangents; overlapping ones keep the
    // outer two, and a circle inside another has none. In the last case the small circle reaches
    // down to y = 21.5 and cuts the outer tangent at y = 22, which leaves 3; its own 4 tangents to
    // the first circle make 7 arcs.
    const struct {
        std::vector<Circle> circles;
        std::size_t tangents, arcsOfFirst;
    } cases[] = {
        {{first, apart}, 4, 4},
        {{first, {2, {3, 20}}}, 2, 1},  // The arc that faces the other circle runs into it.
        {{first, {1, {0.5f, 20}}}, 0, 0},
        {{first, apart, {1, {5, 22.5f}}}, 3, 7},
    };
    for (const auto& [circles, tangents, arcsOfFirst] : cases) {
        GraphGenerator generator;
        Generate(generator, circles);
        auto arcs = generator.HuggingEdges();
        EXPECT_EQ(generator.SurfingEdges().begin()->second.size(), tangents);
        EXPECT_EQ(arcs[first.GetHashCode()].size(), arcsOfFirst);
    }
}

TEST(Pathfinding, EveryPairOfARegularGridHasAKeyOfItsOwn) {
    std::vector<Circle> grid;
    for (const float x : {10.0f, 20.0f, 30.0f, 40.0f}) {
        for (const float y : {10.0f, 20.0f, 30.0f, 40.0f}) grid.push_back({1, {x, y}});
    }
    GraphGenerator generator;
    Generate(generator, grid);
    // 16 circles make 120 unordered pairs; keys that clash would leave fewer entries.
    EXPECT_EQ(generator.SurfingEdges().size(), 16u * 15 / 2);

    grid.push_back(grid.front());
    EXPECT_THROW(generator.SetCircles(grid), ArgumentError);
    EXPECT_EQ(generator.Circles().size(), 16u);
}

TEST(Pathfinding, PolarOrderIsStrict) {
    // Sorted by angle, from just past -180 degrees up to 180. Doubling one vector shows that
    // length plays no part. The expected value is 1, 0 or -1: for i = 2 and j = 5 it is -1.
    const Vector2 rising[] = {{-1, -0.1f}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};
    for (int i = 0; i < CountOf(rising); ++i) {
        for (int j = 0; j < CountOf(rising); ++j) {
            EXPECT_EQ(PathfindingUtilities::VectorPolarCompare(rising[i], rising[j] * 2), (i > j) - (i < j));
        }
    }
}

TEST(Pathfinding, TheWayLeadsRoundACircleAndStraightPastIt) {
    const Vector2 start{-10, 0}, goal{10, 0};
    GraphGenerator generator;
    AStar search = SearchOf(generator.graph);
    const auto costPast = [&](Circle circle) {
        Generate(generator, {circle}, start, goal);
        // SetStart throws for a point that has no node, so both points must be in the graph first.
        generator.AddStartAndGoalToGraph();
        search.SetStart(start);
        search.SetGoal(goal);
        EXPECT_TRUE(search.FindPath());
        return CostOf(search.Path());
    };

    // Two tangents of 8, and the chord between their ends at x = -3.6 and 3.6.
    EXPECT_NEAR(costPast({6, {0, 0}}), 8 + 7.2f + 8, 1e-3f);
    // Start, the two ends of the arc, and goal. A tangent from 10 away to a radius of 6 is
    // sqrt(100 - 36) = 8 long and touches at x = 36 / 10 = 3.6; the arc costs its chord, 7.2.
    ASSERT_EQ(search.Path().size(), 4u);
    for (const Vector2 point : std::any_cast<SharedEdgeInfo>(search.Path()[1].graphEdge.info)->arcPoints) {
        EXPECT_NEAR(Length(point), 6, 1e-3f);
        EXPECT_LT(std::abs(point.x), 3.6f);
    }
    costPast({6, {0, 6}});
    EXPECT_EQ(search.Path().size(), 2u) << "a circle that only touches the way does not block it";
}

TEST(Pathfinding, NearestPointAdvancesAlongThePath) {
    const auto at = [](Vector2 point) { return std::make_shared<Node<Vector2>>(point); };
    const SharedEdgeInfo arc = std::make_shared<EdgeInfo>(EdgeInfo{{}, {}, 0, {{11, 1}, {11, 9}}});
    const GroundPath path{{at({0, 0}), 10}, {at({10, 0}), 10, arc}, {at({10, 10}), -1}};
    const std::pair<Vector2, Vector2> cases[] = {
        {{-5, 1}, {0, 0}}, {{4, 3}, {4, 0}}, {{12, 0}, {10, 0}}, {{15, 5}, {11, 5}}, {{15, 20}, {10, 10}}};
    // The arc's own points take part: {15, 5} is led to {11, 5}, between them, and not to {10, 5}
    // on the chord.
    for (const auto& [position, nearest] : cases) EXPECT_TRUE(Near(NearestPointOnPath(path, position), nearest, 1e-3f));
    EXPECT_EQ(NearestPointOnPath({}, {}).x, -Math::Infinity);
}

using PathfindingView = GameTest;

TEST_F(PathfindingView, ShowsTheGraphRoundTheLightsOnceItIsGenerated) {
    LoadSceneText(R"([
        { "name": "Camera", "tag": "MainCamera", "position": [0, 80, 0], "rotation": [90, 0, 0], "Camera": {} },
        { "name": "Manager", "PathfindingManager": { "drawGizmos": true } },
        { "SphereCollider": { "radius": 8 }, "LightRegion": {}, "copies": [[-20, 0, 0], [20, 0, 0]] }])");
    Gizmos::SetShown(true);
    if (!Gizmos::IsShown()) GTEST_SKIP() << "only the dev build has gizmos";
    const Picture empty = Capture(*this);
    Find("Manager").SendMessage("GenerateGraph");
    const Picture generated = Capture(*this);
    // The right light reaches from x = 12 to 28, so its arc passes here, while z = 20 is beyond
    // both circles and their tangents.
    EXPECT_NE(generated.AtWorld({28, 0, 0}), empty.AtWorld({28, 0, 0})) << "the arc round the far side of a light";
    EXPECT_EQ(generated.AtWorld({0, 0, 20}), empty.AtWorld({0, 0, 20}));
}
