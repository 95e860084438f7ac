#pragma once

#include "engine/scene/Component.h"
#include "game/swarm/Swarmy.h"

namespace engine {
class Material;
class Mesh;
}  // namespace engine

/// Beside a `TovoBoid`, draws its butterflies as one mesh that the CPU rebuilds, for devices without storage buffers.
/// The vertices are in the world, so its object must stay at the origin.
class TovoBoidMesher : public engine::Component {
public:
    engine::Ref<engine::Material> mat;

    static void Describe(engine::TypeBuilder<TovoBoidMesher>& type);

    void InitThisThing(std::span<const Swarmy> swarmys);
    void GenerateMesh(std::span<const PosRotRand> posrotrand);

private:
    engine::Ref<engine::Mesh> mesh;
    std::vector<engine::Vector3> writeVerts, writeNormals;
};
