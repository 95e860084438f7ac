#pragma once

#include "game/golems/pathfinding/Graph.h"

/// Following and showing ways on the ground plane.
namespace Pathfinding {

/// As `AStar` gives it.
using GroundPath = std::vector<NodeWithEdge<engine::Vector2>>;

/// Where on the path someone at `position` has got to: on the first stretch whose end they have not yet reached.
/// Negative infinity for an empty path.
engine::Vector2 NearestPointOnPath(const GroundPath& path, engine::Vector2 position);

// For `OnDrawGizmos`.
void DrawGraphGizmos(const Graph<engine::Vector2>& graph);
void DrawPathGizmos(const GroundPath& path, float height);

}  // namespace Pathfinding
