#include "harness/DrawnSurfaces.h"

#include <algorithm>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/scenery/props/GPUInstancer.h"

using namespace engine;

namespace {

/// The side of a column of the ground, in units.
constexpr float CellSize = 16;
/// A piece over more columns than this is looked at for every point.
constexpr int MostCells = 400;

/// A mirrored matrix keeps its mirror in the scale.
physics::Shape Placed(const Mesh& mesh, const Matrix4& matrix) {
    const Vector3 x = XYZ(matrix.columns[0]), y = XYZ(matrix.columns[1]), z = XYZ(matrix.columns[2]);
    const float mirror = Dot(Cross(y, z), x) < 0 ? -1 : 1;
    const Vector3 scale{Length(x) * mirror, Length(y), Length(z)};
    return physics::Shape::OfMesh(mesh, false, matrix.Position(), Quaternion::LookRotation(z, y), scale);
}

}  // namespace

DrawnSurfaces::DrawnSurfaces(float reach, const std::function<bool(const Transform&)>& skip) : reach(reach) {
    for (const Renderer* renderer : Renderer::Running()) {
        if (renderer->shadowCasting == ShadowCasting::ShadowsOnly || skip(renderer->GetTransform())) continue;
        if (const auto* plain = dynamic_cast<const MeshRenderer*>(renderer); plain && plain->mesh) {
            Add(*plain->mesh, renderer->MeshToWorld());
        } else if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(renderer); skinned && skinned->mesh) {
            // Posed in the space of its transform, as a plain mesh is.
            skinned->BakeMesh(*posed.emplace_back(std::make_unique<Mesh>()));
            Add(*posed.back(), renderer->MeshToWorld());
        }
    }
    for (const Ref<GPUInstancer>& instancer : SceneObject::FindComponents<GPUInstancer>()) {
        for (const GPUInstancer::Instance& instance : instancer->instances) {
            if (!instance.mesh) continue;
            for (const Matrix4& matrix : instance.matrices) Add(*instance.mesh, matrix);
        }
    }
}

DrawnSurfaces::~DrawnSurfaces() = default;

void DrawnSurfaces::Add(const Mesh& mesh, const Matrix4& meshToWorld) {
    if (mesh.Triangles().empty()) return;
    const physics::Shape shape = Placed(mesh, meshToWorld);
    const Bounds reached = shape.GetBounds().Grown(reach);
    const int index = static_cast<int>(pieces.size());
    pieces.push_back({reached, shape});

    const auto [westmost, southmost] = CellOf(reached.min.x, reached.min.z);
    const auto [eastmost, northmost] = CellOf(reached.max.x, reached.max.z);
    if ((eastmost - westmost + 1) * (northmost - southmost + 1) > MostCells) return wide.push_back(index);
    for (int x = westmost; x <= eastmost; ++x) {
        for (int z = southmost; z <= northmost; ++z) cells[{x, z}].push_back(index);
    }
}

DrawnSurfaces::Cell DrawnSurfaces::CellOf(float x, float z) {
    return {Math::FloorToInt(x / CellSize), Math::FloorToInt(z / CellSize)};
}

bool DrawnSurfaces::PieceNear(const Piece& piece, Vector3 point) const {
    if (!piece.reached.Contains(point)) return false;
    triangles.clear();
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
