#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/physics/Shape.h"

namespace engine {
class Material;
class Mesh;
class Renderer;
}  // namespace engine

/// What the cameras draw, as it stands after the last frame: plain meshes, skinned ones in their pose, and copies that
/// are drawn with no renderer of their own; but not what is drawn only into shadows, nor the copies that the GPU
/// places, which are butterflies and sparks.
class DrawnMeshes {
public:
    struct Drawn {
        const engine::Mesh& mesh;
        const engine::Matrix4& meshToWorld;
        const engine::Bounds& bounds;      ///< In the world.
        const engine::Material& material;  ///< Of its first sub-mesh.
        int layer;
        const engine::Renderer* renderer;  ///< None for a copy.
    };

    DrawnMeshes();
    ~DrawnMeshes();

    /// Its triangles where it is drawn.
    static engine::physics::Shape ShapeOf(const engine::Mesh& mesh, const engine::Matrix4& meshToWorld);

    /// Calls `each` with every copy, and with each renderer's mesh for which `wanted` holds, given the renderer and
    /// its bounds. A skinned mesh is posed only when it is wanted, and stays so until the next call.
    void ForEach(const std::function<bool(const engine::Renderer&, const engine::Bounds&)>& wanted,
                 const std::function<void(const Drawn&)>& each);

private:
    std::vector<std::unique_ptr<engine::Mesh>> posed;
};
