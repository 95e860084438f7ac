/*
 * Builds the basic shapes from arithmetic alone. A builder gathers positions, normals, texture
 * coordinates and indices in its own arrays, square by square or as a grid, and then writes them
 * to the mesh in one go, replacing what was there. Squares and sphere cells share one index
 * pattern, which fixes the winding for every shape.
 */
#include "engine/render/MeshShapes.h"

namespace engine {
namespace {

constexpr int SphereRings = 8, SphereSegments = 14;

class ShapeBuilder {
public:
    /// A unit square, with `up` as seen from its front.
    void AddSquare(Vector3 center, Vector3 normal, Vector3 up) {
        // For the quad, normal (0, 0, -1) and up (0, 1, 0) give right = (1, 0, 0). The two must be
        // perpendicular unit vectors for a square of size one.
        const Vector3 right = Cross(normal, up);
        const int first = CountOf(vertices);
        // Bottom row first, each from left to right, as `AddCell` expects.
        for (const Vector2 uv : {Vector2{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
            AddVertex(center + right * (uv.x - 0.5f) + up * (uv.y - 0.5f), normal, uv);
        }
        AddCell(first, first + 2);
    }

    void AddBox() {
        for (const Vector3 side : {Vector3::Left, Vector3::Right, Vector3::Back, Vector3::Forward}) {
            AddSquare(side / 2, side, Vector3::Up);
        }
        // These cannot take `Up` as their upward direction: it is parallel to their normals and
        // the cross product would be zero.
        for (const Vector3 side : {Vector3::Up, Vector3::Down}) AddSquare(side / 2, side, Vector3::Forward);
    }

    void AddSphere() {
        for (int ring = 0; ring <= SphereRings; ++ring) {
            // Runs one past the last segment, so the seam has two columns in the same place, with
            // u = 0 and u = 1. That makes 9 * 15 = 135 vertices.
            for (int segment = 0; segment <= SphereSegments; ++segment) {
                const Vector2 uv{static_cast<float>(segment) / SphereSegments, static_cast<float>(ring) / SphereRings};
                const Vector3 normal = Quaternion::Euler(90 - uv.y * 180, uv.x * -360, 0) * Vector3::Forward;
                const int vertex = AddVertex(normal / 2, normal, uv);
                // Some of the cell's corners are added only later: vertex 0 uses 0, 15, 16 and 1.
                // The last ring and column start no cell, as nothing follows them.
                if (ring < SphereRings && segment < SphereSegments) AddCell(vertex, vertex + SphereSegments + 1);
            }
        }
    }

    void WriteTo(Mesh& mesh) const {
        mesh.Clear();
        mesh.SetVertices(vertices);
        mesh.SetNormals(normals);
        mesh.SetUvs(uvs);
        mesh.SetTriangles(indices);
    }

private:
    int AddVertex(Vector3 position, Vector3 normal, Vector2 uv) {
        vertices.push_back(position);
        normals.push_back(normal);
        uvs.push_back(uv);
        return CountOf(vertices) - 1;
    }

    /// Each of the two vertices is followed by the one to its right.
    void AddCell(int bottomLeft, int topLeft) {
        // Clockwise from the front: a square that starts at 0 gives 0, 2, 3 and 0, 3, 1.
        indices.insert(indices.end(), {bottomLeft, topLeft, topLeft + 1, bottomLeft, topLeft + 1, bottomLeft + 1});
    }

    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uvs;
    std::vector<int> indices;
};

}  // namespace

void BuildShape(Mesh::Shape shape, Mesh& mesh) {
    ShapeBuilder builder;
    switch (shape) {
        case Mesh::Shape::Box: builder.AddBox(); break;
        case Mesh::Shape::Sphere: builder.AddSphere(); break;
        case Mesh::Shape::Quad: builder.AddSquare({}, Vector3::Back, Vector3::Up); break;
        case Mesh::Shape::Plane: builder.AddSquare({}, Vector3::Up, Vector3::Forward); break;
    }
    builder.WriteTo(mesh);
}

}  // namespace engine
