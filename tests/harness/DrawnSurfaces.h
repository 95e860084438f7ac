#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/physics/Shape.h"
#include "harness/DrawnMeshes.h"

namespace engine {
class Mesh;
class Transform;
}  // namespace engine

/// The surfaces that the camera shows as they stand now: the triangles of every mesh that is drawn, plain, skinned
/// or instanced, translucent ones too, but not those drawn only into shadows.
class DrawnSurfaces {
public:
    /// Leaves out the renderers for which `skip` holds. Only surfaces within `reach` of a point are asked for.
    DrawnSurfaces(float reach, const std::function<bool(const engine::Transform&)>& skip);
    ~DrawnSurfaces();

    /// Whether a drawn triangle passes within `reach` of `point`.
    bool Near(engine::Vector3 point) const;

private:
    struct Piece {
        engine::Bounds reached;  ///< Its bounds grown by the reach.
        engine::physics::Shape shape;
    };
    using Cell = std::pair<int, int>;

    void Add(const engine::Mesh& mesh, const engine::Matrix4& meshToWorld);
    bool PieceNear(const Piece& piece, engine::Vector3 point) const;
    static Cell CellOf(float x, float z);

    float reach;
    std::vector<Piece> pieces;
    std::map<Cell, std::vector<int>> cells;  ///< The pieces over each column of the ground.
    std::vector<int> wide;                   ///< Those too wide to list by column.
    DrawnMeshes meshes;
    mutable std::vector<engine::physics::Triangle> triangles;
};
