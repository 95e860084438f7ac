// The members of Mesh that work out normals and tangents.

#include <algorithm>

#include "engine/render/Mesh.h"

namespace engine {
namespace {

/// Vertices within about this distance are in the same place.
constexpr float WeldDistance = 1e-4f;

/// One triangle at one of its vertices.
struct Corner {
    // The position in units of `WeldDistance`, rounded: x = 0.5 and x = 0.50002 both give 5000.
    // Whole numbers compare exactly, so corners can be sorted and grouped by place.
    std::array<int, 3> place;
    int vertex;
    Vector3 normal;
    float angle;  ///< Its share of the normal, so that cutting a face into more triangles changes nothing.
};

/// The unit vector however short the given one is: a small triangle's area is far below `Math::TinyLength`.
Vector3 Direction(Vector3 v) { return v / Length(v); }

// Checks the indices before the first visit, so visitors can index the vertex arrays without tests
// of their own.
template <class Visit> void ForEachTriangle(const Mesh& mesh, Visit visit) {
    if (!mesh.IndicesAreValid()) throw IndexError("the mesh has fewer vertices than its triangles use");
    const std::vector<int>& indices = mesh.Triangles();
    for (std::size_t i = 0; i < indices.size(); i += 3) visit(indices[i], indices[i + 1], indices[i + 2]);
}

Corner CornerAt(const std::vector<Vector3>& vertices, int vertex, int next, int previous) {
    const Vector3 position = vertices[vertex];
    const Vector3 ahead = vertices[next] - position, behind = vertices[previous] - position;
    // Cross length and dot product are the sine and cosine of the corner's angle, both scaled by
    // the same edge lengths, so atan2 needs no unit vectors: (2, 0, 0) and (0, 3, 0) give atan2(6,
    // 0), a right angle.
    const Vector3 across = Cross(ahead, behind), cell = position / WeldDistance;
    return {{Math::RoundToInt(cell.x), Math::RoundToInt(cell.y), Math::RoundToInt(cell.z)},
            vertex,
            Direction(across),
            std::atan2(Length(across), Dot(ahead, behind))};
}

// Corners of one vertex blend at any angle, because a vertex holds a single normal. The sums are
// not of unit length; the caller scales them.
void BlendCorners(std::span<const Corner> meeting, float minCosine, std::vector<Vector3>& normals) {
    for (const Corner& own : meeting) {
        for (const Corner& other : meeting) {
            if (own.vertex == other.vertex || Dot(own.normal, other.normal) >= minCosine) {
                normals[own.vertex] += other.normal * other.angle;
            }
        }
    }
}

}  // namespace

void Mesh::RecalculateNormals() {
    const std::vector<Vector3>& vertices = arrays.vertices;
    arrays.normals.assign(vertices.size(), {});
    ForEachTriangle(*this, [&](int a, int b, int c) {
        // Its length is twice the triangle's area, so large triangles weigh more in the sum.
        const Vector3 areaWeighted = Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        for (const int vertex : {a, b, c}) arrays.normals[vertex] += areaWeighted;
    });
    for (Vector3& normal : arrays.normals) normal = Direction(normal);
    ++version;
}

void Mesh::RecalculateSmoothNormals(float degrees) {
    // Keeps its memory between calls and is shared by all meshes, so two calls must not overlap.
    static std::vector<Corner> corners;
    corners.clear();
    ForEachTriangle(*this, [&](int a, int b, int c) {
        corners.push_back(CornerAt(arrays.vertices, a, b, c));
        corners.push_back(CornerAt(arrays.vertices, b, c, a));
        corners.push_back(CornerAt(arrays.vertices, c, a, b));
    });
    // The loop below finds each place as one unbroken run, which needs this order.
    std::sort(corners.begin(), corners.end(), [](const Corner& a, const Corner& b) { return a.place < b.place; });

    // A smaller angle has a larger cosine, so this is a lower limit. The allowance keeps rounding
    // from parting triangles that meet at exactly this angle: 60 degrees gives 0.499999.
    const float minCosine = Math::CosDeg(degrees) - 1e-6f;
    arrays.normals.assign(arrays.vertices.size(), {});
    for (auto first = corners.begin(); first != corners.end();) {
        const auto end = std::find_if(first, corners.end(), [&](const Corner& c) { return c.place != first->place; });
        BlendCorners({first, end}, minCosine, arrays.normals);
        first = end;
    }
    for (Vector3& normal : arrays.normals) normal = Direction(normal);
    ++version;
}

void Mesh::RecalculateTangents() {
    const std::vector<Vector3>& vertices = arrays.vertices;
    const std::vector<Vector2>& uvs = arrays.uvs;
    if (arrays.normals.size() != vertices.size()) RecalculateNormals();

    std::vector<Vector3> alongU(vertices.size()), alongV(vertices.size());
    if (uvs.size() == vertices.size()) {
        ForEachTriangle(*this, [&](int a, int b, int c) {
            const Vector3 edge1 = vertices[b] - vertices[a], edge2 = vertices[c] - vertices[a];
            const Vector2 uv1 = uvs[b] - uvs[a], uv2 = uvs[c] - uvs[a];
            for (const int vertex : {a, b, c}) {
                // Solves edge1 = uv1.x * U + uv1.y * V, and likewise edge2, for U and V.
                alongU[vertex] += (edge1 * uv2.y - edge2 * uv1.y) / Cross(uv1, uv2);
                alongV[vertex] += (edge2 * uv1.x - edge1 * uv2.x) / Cross(uv1, uv2);
            }
        });
    }

    arrays.tangents.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vector3 normal = arrays.normals[i];
        Vector3 tangent = Normalized(ProjectOnPlane(alongU[i], normal));
        // Without texture coordinates `alongU` is still zero, yet the tangent must have a
        // direction.
        if (tangent == Vector3::Zero) tangent = AnyPerpendicular(normal);
        // W records on which side of the normal and tangent V lies, so mirrored texture
        // coordinates get the opposite sign.
        arrays.tangents[i] = WithW(tangent, Math::Sign(Dot(Cross(normal, tangent), alongV[i])));
    }
    ++version;
}

}  // namespace engine
