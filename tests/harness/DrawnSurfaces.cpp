/*
 * Tells whether a point lies within a set reach of any drawn triangle. The constructor takes in
 * the drawn meshes once, so later movement is not seen. Each piece is listed under the columns of
 * the ground it covers, or in one common list if it covers too many; Near then looks only at that
 * list and the point's own column. The queries share one triangle buffer, so an object must not be
 * queried from two threads at once.
 */
#include "harness/DrawnSurfaces.h"

#include <algorithm>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

/// The side of a column of the ground, in units.
constexpr float CellSize = 16;
/// A piece over more columns than this is looked at for every point.
constexpr int MostCells = 400;

}  // namespace

DrawnSurfaces::DrawnSurfaces(float reach, const std::function<bool(const Transform&)>& skip) : reach(reach) {
    meshes.ForEach([&](const Renderer& renderer, const Bounds&) { return !skip(renderer.GetTransform()); },
                   [&](const DrawnMeshes::Drawn& drawn) { Add(drawn.mesh, drawn.meshToWorld); });
}

DrawnSurfaces::~DrawnSurfaces() = default;

void DrawnSurfaces::Add(const Mesh& mesh, const Matrix4& meshToWorld) {
    if (mesh.Triangles().empty()) return;
    const physics::Shape shape = DrawnMeshes::ShapeOf(mesh, meshToWorld);
    // Growing the box by the reach before it is listed is what lets Near skip the neighbouring
    // columns.
    const Bounds reached = shape.GetBounds().Grown(reach);
    const int index = static_cast<int>(pieces.size());
    pieces.push_back({reached, shape});

    const auto [westmost, southmost] = CellOf(reached.min.x, reached.min.z);
    const auto [eastmost, northmost] = CellOf(reached.max.x, reached.max.z);
    // 20 by 20 columns are still listed one by one; 20 by 21 go to the common list.
    if ((eastmost - westmost + 1) * (northmost - southmost + 1) > MostCells) return wide.push_back(index);
    for (int x = westmost; x <= eastmost; ++x) {
        for (int z = southmost; z <= northmost; ++z) cells[{x, z}].push_back(index);
    }
}

DrawnSurfaces::Cell DrawnSurfaces::CellOf(float x, float z) {
    // Rounds down, not towards zero, so x = -1 falls in column -1 and x = 1 in column 0.
    return {Math::FloorToInt(x / CellSize), Math::FloorToInt(z / CellSize)};
}

bool DrawnSurfaces::PieceNear(const Piece& piece, Vector3 point) const {
    if (!piece.reached.Contains(point)) return false;
    triangles.clear();
    // The box only narrows the choice: its corners lie farther from the point than the reach, so
    // the distance is still checked for each triangle.
    piece.shape.AppendTriangles(Bounds{point, point}.Grown(reach), triangles);
    return std::ranges::any_of(triangles, [&](const physics::Triangle& triangle) {
        return DistanceSquared(point, physics::ClosestPointOnTriangle(point, triangle)) <= reach * reach;
    });
}

bool DrawnSurfaces::Near(Vector3 point) const {
    const auto isNear = [&](int index) { return PieceNear(pieces[index], point); };
    if (std::ranges::any_of(wide, isNear)) return true;
    const auto cell = cells.find(CellOf(point.x, point.z));
    return cell != cells.end() && std::ranges::any_of(cell->second, isNear);
}
