/*
 * Builds and edits a list of loose triangles. Every three vertices in a row are one triangle, and
 * their order decides which way it faces, so changes that flip the surface also swap two corners.
 * Normals are worked out from the positions by `Shade`, so it has to run again after the corners
 * are jittered. Jittering and shading both find corners that share a place by a key made from the
 * rounded position.
 */
#include "modelling/Surface.h"

#include <unordered_map>

#include "engine/math/Random.h"

using namespace engine;

namespace modelling {
namespace {

Vector3 AreaNormal(Vector3 a, Vector3 b, Vector3 c) { return Cross(b - a, c - a); }

/// The same for points that differ only by rounding.
std::uint64_t PlaceKey(Vector3 point) {
    constexpr float StepsPerUnit = 1024;
    std::uint64_t key = 0;
    for (int axis = 0; axis < 3; ++axis) {
        // Coordinates are rounded to 1/1024 of a unit, so 0.5 and 0.5001 both become 512. The
        // multiplication may wrap round, which is well defined for unsigned numbers.
        key = key * 0x9E3779B97F4A7C15 + static_cast<std::uint64_t>(Math::RoundToInt(point[axis] * StepsPerUnit));
    }
    return key;
}

/// Unlike `Normalized`, this holds for the tiny normals of tiny triangles.
Vector3 Direction(Vector3 v) { return v / Length(v); }

}  // namespace

void Surface::AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    constexpr float TinyArea = 1e-7f;
    // This length is twice the area: legs of 0.001 at a right angle give 1e-6 and are kept, legs
    // of 0.0003 give 9e-8 and are dropped.
    if (Length(AreaNormal(a.position, b.position, c.position)) > TinyArea) vertices.insert(vertices.end(), {a, b, c});
}

void Surface::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    // If two neighbouring corners coincide, one of the triangles is dropped and the other remains.
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void Surface::Append(const Surface& other) {
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
}

Bounds Surface::GetBounds() const {
    Bounds bounds = Bounds::Empty();
    for (const Vertex& vertex : vertices) bounds.Encapsulate(vertex.position);
    return bounds;
}

void Surface::Transform(const Matrix4& matrix) {
    // The inverse transpose keeps normals at right angles to their faces under uneven scaling; it
    // needs a matrix that can be inverted.
    const Matrix4 forNormals = Transposed(Inverse(matrix));
    for (Vertex& vertex : vertices) {
        vertex.position = matrix.TransformPoint(vertex.position);
        vertex.normal = Direction(forNormals.TransformVector(vertex.normal));
    }
    // A negative determinant means mirroring, as with a scale of (1, 1, -1), and would turn each
    // triangle's facing round.
    const bool mirrors = Dot(Cross(XYZ(matrix.columns[0]), XYZ(matrix.columns[1])), XYZ(matrix.columns[2])) < 0;
    if (!mirrors) return;
    for (std::size_t i = 0; i < vertices.size(); i += 3) std::swap(vertices[i + 1], vertices[i + 2]);
}

void Surface::TurnInsideOut() {
    for (Vertex& vertex : vertices) vertex.normal = -vertex.normal;
    for (std::size_t i = 0; i < vertices.size(); i += 3) std::swap(vertices[i + 1], vertices[i + 2]);
}

void Surface::Jitter(float distance, int seed) {
    for (Vertex& vertex : vertices) {
        // Seeded by place, not by turn, so the offset does not depend on the order of the
        // vertices.
        Random random(PlaceKey(vertex.position) * 31 + static_cast<std::uint64_t>(seed));
        vertex.position += random.InsideUnitSphere() * distance;
    }
}

void Surface::Mottle(float amount, int seed) {
    // One sequence runs through the triangles, so reordering them changes which gets which shade.
    Random random(static_cast<std::uint64_t>(seed));
    for (std::size_t i = 0; i < vertices.size(); i += 3) {
        const float light = 1 + random.Range(-amount, amount);
        for (std::size_t corner = i; corner < i + 3; ++corner) {
            vertices[corner].color = vertices[corner].color * Color{light, light, light};
        }
    }
}

void Surface::Shade(float creaseDegrees) {
    struct Corner {
        Vector3 faceNormal;
        float angle;
    };
    std::unordered_map<std::uint64_t, std::vector<Corner>> cornersAt;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const std::size_t first = i - i % 3;
        const Vector3 here = vertices[i].position;
        // Steps round within the triangle: for vertex 7, `first` is 6, `next` is 8 and `last` is
        // 6.
        const Vector3 next = vertices[first + (i + 1) % 3].position, last = vertices[first + (i + 2) % 3].position;
        const Vector3 normal = vertices[i].normal =
            i == first ? Direction(AreaNormal(here, next, last)) : vertices[first].normal;
        // Weighting by angle keeps a face from counting for more just because it is cut into more
        // triangles.
        if (creaseDegrees > 0) cornersAt[PlaceKey(here)].push_back({normal, Angle(next - here, last - here)});
    }
    if (creaseDegrees <= 0) return;

    // For 30 degrees this is about 0.87: faces 20 degrees apart (0.94) blend, faces 40 apart
    // (0.77) stay sharp.
    const float leastAlignment = Math::CosDeg(creaseDegrees);
    // Each vertex still holds its face normal here, and the sums read the stored copies, so
    // overwriting one normal does not affect the next.
    for (Vertex& vertex : vertices) {
        Vector3 sum;
        for (const Corner& corner : cornersAt[PlaceKey(vertex.position)]) {
            if (Dot(corner.faceNormal, vertex.normal) >= leastAlignment) sum += corner.faceNormal * corner.angle;
        }
        // Where the sum cancels out, the face normal stays.
        if (Length(sum) > Math::TinyLength) vertex.normal = Normalized(sum);
    }
}

}  // namespace modelling
