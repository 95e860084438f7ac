#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

namespace modelling {

struct Vertex {
    engine::Vector3 position, normal;
    engine::Vector2 uv;
    engine::Color color = engine::Color::White;
    /// On a skinned node: the two nodes that move the vertex, and the share of the second.
    std::array<int, 2> bones{};
    float secondShare = 0;
};

/// Loose triangles in the game's axes, three vertices each. A triangle faces along Cross(b - a, c - a).
/// Equal vertices are merged when the model is written.
struct Surface {
    std::vector<Vertex> vertices;

    /// A triangle without area is left out.
    void AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c);
    void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    void Append(const Surface& other);

    engine::Bounds GetBounds() const;

    /// Faces keep pointing outward under a mirroring matrix.
    void Transform(const engine::Matrix4& matrix);
    void TurnInsideOut();
    /// Moves each corner by up to `distance`. Corners in one place move together, so no cracks open.
    void Jitter(float distance, int seed);
    /// Lightens or darkens each triangle by up to this share of its colour.
    void Mottle(float amount, int seed);
    /// Works out the normals: faces that meet at less than this angle are smoothed. Zero gives facets.
    void Shade(float creaseDegrees);
};

}  // namespace modelling
