/*
 * Finds how far along a path a position has got, and draws graphs and paths as gizmos. A link
 * whose info holds an arc is followed through the arc's sampled points; one without is a straight
 * line between its two nodes. `NearestPointOnPath` hands one `reached` point from stretch to
 * stretch until it meets a stretch that is not finished.
 */
#include "game/golems/pathfinding/Paths.h"

#include <span>

#include "engine/math/Random.h"
#include "engine/render/Gizmos.h"
#include "game/golems/pathfinding/PathfindingUtilities.h"
#include "game/golems/pathfinding/Shapes.h"

using namespace engine;

namespace Pathfinding {
namespace {

using namespace PathfindingUtilities;

/// Within this squared distance a point counts as the end of its segment.
constexpr float AtEndSquared = 0.025f;

// The pointer form of `any_cast` gives null instead of throwing when the info is empty or of
// another type, so both cases count as straight.
const EdgeInfo* ArcOf(const GraphEdge& edge) {
    const auto* arc = std::any_cast<SharedEdgeInfo>(&edge.info);
    return arc ? arc->get() : nullptr;
}

/// Moves `reached` along the points. True if `position` is past them all.
bool WalkAlong(std::span<const Vector2> points, Vector2 position, Vector2& reached) {
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vector2 nearest = GetClosestPointOnLineSegment(points[i - 1], points[i], position);
        // Still at the start of this segment, so `reached` stays where the one before left it.
        // From (0, 0) to (10, 0), position (4, 3) gives (4, 0) and stops there, while (9.9, 1) is
        // only 0.01 squared from the end and goes on to the next segment.
        if (DistanceSquared(nearest, points[i - 1]) < AtEndSquared) return false;
        reached = nearest;
        if (DistanceSquared(nearest, points[i]) >= AtEndSquared) return false;
        reached = points[i];
    }
    if (!points.empty()) reached = points.back();
    return true;
}

/// Each arc has a colour and a size of its own, which stay from frame to frame.
void DrawArc(const EdgeInfo& arc, Random random) {
    // Values in braces are evaluated from left to right, so the same seed gives the same colour.
    Gizmos::SetColor({random.Value(), random.Value(), random.Range(0.7f, 1), 0.5f});
    const float radius = random.Range(0.5f, 2);
    for (const Vector2 point : arc.arcPoints) Gizmos::DrawSphere(ToVec3(point, 0), radius);
}

}  // namespace

Vector2 NearestPointOnPath(const GroundPath& path, Vector2 position) {
    if (path.empty()) return Vector2::One * -Math::Infinity;
    Vector2 reached = path.front().node->Content;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const Vector2 straight[] = {path[i].node->Content, path[i + 1].node->Content};
        // The edge of entry i leads to entry i + 1, so the edge of the last entry is not read.
        const EdgeInfo* arc = ArcOf(path[i].graphEdge);
        if (!WalkAlong(arc ? std::span<const Vector2>(arc->arcPoints) : straight, position, reached)) return reached;
    }
    return path.back().node->Content;
}

void DrawGraphGizmos(const Graph<Vector2>& graph) {
    constexpr float LineHeight = -0.3f;
    for (const NodePtr<Vector2>& node : graph) {
        for (const NodeWithEdge<Vector2>& link : node->links) {
            if (const EdgeInfo* arc = ArcOf(link.graphEdge)) {
                DrawArc(*arc, Random(link.graphEdge.GetHashCode()));
            } else {
                Gizmos::SetColor({0.75f, 0.75f, 0.75f, 1.5f});
                Gizmos::DrawLine(ToVec3(node->Content, LineHeight), ToVec3(link.node->Content, LineHeight));
            }
        }
    }
}

void DrawPathGizmos(const GroundPath& path, float height) {
    for (const NodeWithEdge<Vector2>& link : path) Gizmos::DrawSphere(ToVec3(link.node->Content, height), 0.5f);
}

}  // namespace Pathfinding
