#pragma once

#include <memory>

#include "engine/assets/Asset.h"
#include "engine/math/Geometry.h"

class dtNavMesh;

namespace engine {

/// The walker that a navigation mesh is made for, and how finely.
struct NavMeshSettings {
    float agentRadius = 4;
    float agentHeight = 10;
    float stepHeight = 2;
    float maxSlope = 35;  ///< Degrees.
    float cellSize = 1;

    static void Describe(TypeBuilder<NavMeshSettings>& type);
};

/// The ground that agents can walk on, as convex polygons.
class NavMesh : public Asset {
public:
    static constexpr std::string_view Extension = ".nav";

    /// Where the build puts a scene's mesh.
    static std::string BakedPath(std::string_view sceneName);
    /// The file for these triangles (three corners each) within `bounds`; empty if nothing there can be walked on.
    static std::string Bake(std::span<const Vector3> corners, const Bounds& bounds, const NavMeshSettings& settings);

    /// Throws `DataError` if the bytes are damaged.
    void Read(std::string_view bytes);

    /// Null for an empty mesh.
    const std::shared_ptr<dtNavMesh>& Polygons() const { return polygons; }

private:
    std::shared_ptr<dtNavMesh> polygons;
};

}  // namespace engine
