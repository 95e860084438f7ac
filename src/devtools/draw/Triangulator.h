#pragma once

#include <span>
#include <vector>

#include "engine/math/Vector.h"

namespace GeoMath::Tri {

inline engine::Vector2 HitPoint, HitNormal;

inline engine::Vector2 HitNormalInverse() { return -HitNormal; }

/// The weights of the three corners that give `p`; all zero for a triangle without area.
engine::Vector3 BaryWeight(engine::Vector2 v1, engine::Vector2 v2, engine::Vector2 v3, engine::Vector2 p);
/// Edges and corners are outside.
bool Contains(engine::Vector2 v1, engine::Vector2 v2, engine::Vector2 v3, engine::Vector2 p);
bool Contains(engine::Vector2 v1, engine::Vector2 v2, engine::Vector2 v3, engine::Vector2 p, engine::Vector3& weights);
/// Three points in a line count as clockwise.
bool IsClockwise(engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 p3);

}  // namespace GeoMath::Tri

/// These set one coordinate of the points from `start` up to, but not including, `end`.
namespace vectorArrayExt {

void SetX(std::span<engine::Vector3> points, int start, int end, float value);
void SetY(std::span<engine::Vector3> points, int start, int end, float value);
void SetZ(std::span<engine::Vector3> points, int start, int end, float value);

}  // namespace vectorArrayExt

namespace Triangulator {

inline constexpr int MaxPoints = 1000;

/// Clips the ears off a simple, counter-clockwise outline in x and y, and gives three indices for each triangle.
/// Any other outline gives the triangles found until no ear was left. The result holds until the next call.
const std::vector<int>& Fill(std::span<const engine::Vector3> points, int pointCount);

}  // namespace Triangulator
