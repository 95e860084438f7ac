#pragma once

#include <vector>

#include "game/fields/RingMesher.h"

/// Gathers a puzzle's beams (sub-mesh 0) and rings (sub-mesh 1) into one mesh, anew in each frame.
class RayMesher : private RingMesher {
public:
    std::vector<int> tri;  ///< The beams' triangles.

    using RingMesher::AddVert;
    using RingMesher::VertexCount;

    /// Makes room for so many beams of so many points at the most, and rings.
    void Reserve(engine::Mesh& mesh, int beams, int beamPoints, int rings) {
        const int beamIndices = beams * beamPoints * 6, ringIndices = rings * 6;
        RingMesher::Reserve(mesh, beams * beamPoints * 2 + rings * 4, beamIndices + ringIndices, 2);
        tri.reserve(static_cast<std::size_t>(beamIndices));
        tri2.reserve(static_cast<std::size_t>(ringIndices));
    }

    RayMesher& Init(const engine::Matrix4& worldToLocal) {
        RingMesher::Init(worldToLocal);
        tri.clear();
        tri2.clear();
        return *this;
    }

    void ShowRing(engine::Vector3 pos, engine::Vector3 cam, engine::Vector3 camUp, engine::Color c) {
        AddRing(pos, cam, camUp, RingHalfSize, c, tri2);
    }

    void UpdateMesh(engine::Mesh& mesh) const { RingMesher::UpdateMesh(mesh, {tri, tri2}); }

private:
    static constexpr float RingHalfSize = 1.5f;

    std::vector<int> tri2;
};
