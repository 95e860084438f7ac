/*
 * Cuts an outline into triangles by ear clipping, with small helpers for weights, winding and
 * single coordinates. `Fill` links the points into a ring, marks the reflex corners, collects the
 * ears and clips the oldest until three vertices or no ears are left. The vertices, the lists and
 * the result are shared by all calls, so calls must not overlap.
 */
#include "devtools/draw/Triangulator.h"

#include <algorithm>
#include <array>

#include "core/extensions/NumberExt.h"
#include "engine/types/Errors.h"

using namespace engine;

namespace GeoMath::Tri {

// Divides signed areas, so either winding works: in (0,0), (1,0), (0,1) the point (0.25,0.25) gets
// 0.5, 0.25 and 0.25.
Vector3 BaryWeight(Vector2 v1, Vector2 v2, Vector2 v3, Vector2 p) {
    const float area = Cross(v1 - v3, v2 - v3);
    if (area == 0) return {};
    const float w1 = Cross(p - v3, v2 - v3) / area;
    const float w2 = Cross(v1 - v3, p - v3) / area;
    return {w1, w2, 1 - w1 - w2};
}

bool Contains(Vector2 v1, Vector2 v2, Vector2 v3, Vector2 p, Vector3& weights) {
    weights = BaryWeight(v1, v2, v3, p);
    // The zero weights of a triangle without area fail this, so it contains nothing.
    const auto within = [](float weight) { return weight > 0 && weight < 1; };
    return within(weights.x) && within(weights.y) && within(weights.z);
}

bool Contains(Vector2 v1, Vector2 v2, Vector2 v3, Vector2 p) {
    Vector3 weights;
    return Contains(v1, v2, v3, p, weights);
}

bool IsClockwise(Vector2 p1, Vector2 p2, Vector2 p3) { return Cross(p2 - p1, p3 - p1) <= 0; }

}  // namespace GeoMath::Tri

namespace vectorArrayExt {
namespace {

void SetAxis(std::span<Vector3> points, int start, int end, int axis, float value) {
    for (int i = start; i < end; ++i) At(points, i)[axis] = value;
}

}  // namespace

void SetX(std::span<Vector3> points, int start, int end, float value) { SetAxis(points, start, end, 0, value); }
void SetY(std::span<Vector3> points, int start, int end, float value) { SetAxis(points, start, end, 1, value); }
void SetZ(std::span<Vector3> points, int start, int end, float value) { SetAxis(points, start, end, 2, value); }

}  // namespace vectorArrayExt

namespace Triangulator {
namespace {

struct Vertex {
    int index = 0;
    Vector2 pos;
    Vertex *prev = nullptr, *next = nullptr;
    bool isReflex = false;

    Vertex& SetPoint(Vector2 point, int position) { return pos = point, index = position, *this; }
    void CheckIfReflex() { isReflex = GeoMath::Tri::IsClockwise(prev->pos, pos, next->pos); }
};

std::array<Vertex, MaxPoints> vertexPool;
std::vector<Vertex*> vertices;
std::vector<Vertex*> earVertices;  ///< Oldest first.
std::vector<int> triangles;

bool IsVertexEar(const Vertex& vertex) {
    // Reflex vertices are enough to test: if a simple outline has a vertex inside this triangle,
    // it has a reflex one there too.
    return !vertex.isReflex && std::ranges::none_of(vertices, [&](const Vertex* other) {
        const bool isCorner = other == vertex.prev || other == vertex.next;
        return other->isReflex && !isCorner &&
               GeoMath::Tri::Contains(vertex.prev->pos, vertex.pos, vertex.next->pos, other->pos);
    });
}

void LinkRing(std::span<const Vector3> points) {
    const int count = CountOf(points);
    vertices.clear();
    for (int i = 0; i < count; ++i) {
        Vertex& vertex = vertexPool[i].SetPoint(XY(points[i]), i);
        vertex.prev = &vertexPool[intExt::Repeat(i - 1, count)];
        vertex.next = &vertexPool[intExt::Repeat(i + 1, count)];
        vertices.push_back(&vertex);
    }
    // All flags have to be set before the first ear is looked for, since that test reads them
    // across the whole ring.
    for (Vertex* vertex : vertices) vertex->CheckIfReflex();
    earVertices.clear();
    std::ranges::copy_if(vertices, std::back_inserter(earVertices), [](Vertex* v) { return IsVertexEar(*v); });
}

void AddTriangle(const Vertex& tip) {
    triangles.insert(triangles.end(), {tip.index, tip.prev->index, tip.next->index});
}

void Clip(Vertex& ear) {
    AddTriangle(ear);
    std::erase(vertices, &ear);
    // The neighbours leave the list too, because their corners change. They are judged again below
    // and rejoin at the end, so neither is listed twice.
    std::erase_if(earVertices, [&](const Vertex* v) { return v == &ear || v == ear.prev || v == ear.next; });
    ear.prev->next = ear.next;
    ear.next->prev = ear.prev;
    for (Vertex* neighbour : {ear.prev, ear.next}) neighbour->CheckIfReflex();
    for (Vertex* neighbour : {ear.prev, ear.next}) {
        if (IsVertexEar(*neighbour)) earVertices.push_back(neighbour);
    }
}

}  // namespace

const std::vector<int>& Fill(std::span<const Vector3> points, int pointCount) {
    triangles.clear();
    if (pointCount < 3 || pointCount > std::min(MaxPoints, CountOf(points))) return triangles;
    LinkRing(points.first(pointCount));
    while (vertices.size() > 3 && !earVertices.empty()) Clip(*earVertices.front());
    // The last three are taken without a test. A counter-clockwise square clips vertex 0 as
    // (0,3,1) and ends here with (1,3,2). If the ears ran out sooner, more than three are left and
    // nothing is added.
    if (vertices.size() == 3) AddTriangle(*vertices.front());
    return triangles;
}

}  // namespace Triangulator
