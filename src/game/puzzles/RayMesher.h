#pragma once

#include <array>
#include <vector>

#include "game/fields/RingMesher.h"

/// Gathers a puzzle's beams (sub-mesh 0) and the marks of its points into one mesh, anew in each frame: rings
/// (sub-mesh 1), barred rings (2) and glows (3), each drawn by a material of its own.
class RayMesher : private RingMesher {
public:
    enum class Mark { Ring, Barred, Glow };

    std::vector<int> tri;  ///< The beams' triangles.

    using RingMesher::AddVert;
    using RingMesher::VertexCount;

    /// Makes room for so many beams of so many points at the most, and rings.
    void Reserve(engine::Mesh& mesh, int beams, int beamPoints, int rings) {
        // A point may show a mark of each kind at once.
        const int beamIndices = beams * beamPoints * 6, ringIndices = rings * 6, kinds = static_cast<int>(marks.size());
        RingMesher::Reserve(mesh, beams * beamPoints * 2 + rings * 4 * kinds, beamIndices + ringIndices * kinds,
                            1 + kinds);
        tri.reserve(static_cast<std::size_t>(beamIndices));
        for (std::vector<int>& triangles : marks) triangles.reserve(static_cast<std::size_t>(ringIndices));
    }

    RayMesher& Init(const engine::Matrix4& worldToLocal) {
        RingMesher::Init(worldToLocal);
        tri.clear();
        for (std::vector<int>& triangles : marks) triangles.clear();
        return *this;
    }

    /// `size` scales it from the usual ring round a point.
    void ShowRing(engine::Vector3 pos, engine::Vector3 cam, engine::Vector3 camUp, engine::Color c, float size = 1,
                  Mark mark = Mark::Ring) {
        AddRing(pos, cam, camUp, RingHalfSize * size, c, marks.at(static_cast<std::size_t>(mark)));
    }

    /// Scales the opacity of the marks of this kind that were shown since it had `first` vertices.
    void FadeMarks(Mark mark, int first, float share) {
        const std::vector<int>& triangles = marks.at(static_cast<std::size_t>(mark));
        // Of each ring's six indices the third is its first corner, and the rings come in the order they were shown.
        for (auto quad = triangles.size(); quad >= 6 && triangles[quad - 4] >= first; quad -= 6) {
            Fade(triangles[quad - 4], 4, share);
        }
    }

    void UpdateMesh(engine::Mesh& mesh) const { RingMesher::UpdateMesh(mesh, {tri, marks[0], marks[1], marks[2]}); }

private:
    static constexpr float RingHalfSize = 1.5f;

    std::array<std::vector<int>, 3> marks;
};
