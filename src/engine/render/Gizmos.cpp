/*
 * Turns marker calls into two kinds of drawing. Solid shapes are drawn at once through
 * `Graphics::DrawMeshNow`, while wire shapes all end in `DrawLine`, which gathers world-space
 * points that `RunPass` draws together after the callbacks. The colour and matrix are shared state
 * read at the moment of each call, so changing them later leaves earlier lines as they were.
 */
#include "engine/render/Gizmos.h"

#include "engine/platform/Application.h"
#include "engine/render/Graphics.h"
#include "engine/render/LazyAsset.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/World.h"

namespace engine::Gizmos {
namespace {

constexpr float DegreesPerSegment = 10;

const LazyAsset<Material> material("materials/engine/gizmo");

bool isShown = false;
Color currentColor = Color::White;
Matrix4 currentMatrix;
std::vector<LinePoint> lines;

/// Starts at `center + from` and turns toward `center + toward`.
void DrawArc(Vector3 center, Vector3 from, Vector3 toward, float degrees) {
    const auto pointAt = [&](float angle) {
        return center + from * Math::CosDeg(angle) + toward * Math::SinDeg(angle);
    };
    // Steps are whole, so 360 degrees give 36 segments and 90 give 9, but a span of 95 would be
    // drawn to 100.
    for (float angle = 0; angle < degrees; angle += DegreesPerSegment) {
        DrawLine(pointAt(angle), pointAt(angle + DegreesPerSegment));
    }
}

}  // namespace

bool IsShown() { return isShown; }
void SetShown(bool shown) { isShown = shown && Application::IsDevBuild(); }

void SetColor(Color color) { currentColor = color; }
const Matrix4& Matrix() { return currentMatrix; }
void SetMatrix(const Matrix4& localToWorld) { currentMatrix = localToWorld; }

void DrawLine(Vector3 from, Vector3 to) {
    // Points added while nothing can be drawn would otherwise stay in the list until the next
    // pass.
    if (!Graphics::CanDrawNow()) return;
    for (const Vector3 end : {from, to})
        lines.push_back({currentMatrix.TransformPoint(end), Color32::From(currentColor)});
}

void DrawRay(Vector3 from, Vector3 direction) { DrawLine(from, from + direction); }

void DrawSphere(Vector3 center, float radius) {
    // The scale is the diameter, which takes the shared mesh to be one unit across.
    DrawMesh(Mesh::Of(Mesh::Shape::Sphere), Matrix4::Compose(center, {}, Vector3::One * (2 * radius)));
}

void DrawWireSphere(Vector3 center, float radius) {
    DrawArc(center, Vector3::Right * radius, Vector3::Up * radius, 360);
    DrawArc(center, Vector3::Up * radius, Vector3::Forward * radius, 360);
    DrawArc(center, Vector3::Forward * radius, Vector3::Right * radius, 360);
}

void DrawCube(Vector3 center, Vector3 size) {
    DrawMesh(Mesh::Of(Mesh::Shape::Box), Matrix4::Compose(center, {}, size));
}

void DrawWireCube(Vector3 center, Vector3 size) {
    for (int axis = 0; axis < 3; ++axis) {
        for (int edge = 0; edge < 4; ++edge) {
            // Starts at one corner, and the bits of `edge` flip the two other axes. For axis 0,
            // edge 1 flips y and edge 2 flips z, so the four edges along x start at the corners of
            // one face.
            Vector3 start = size / -2, along;
            if (edge & 1) start[(axis + 1) % 3] *= -1;
            if (edge & 2) start[(axis + 2) % 3] *= -1;
            along[axis] = size[axis];
            DrawRay(center + start, along);
        }
    }
}

void DrawWireCapsule(Vector3 top, Vector3 bottom, float radius) {
    // Ends that coincide give no direction to normalise, so up stands in.
    const Vector3 axis = Near(top, bottom) ? Vector3::Up : Normalized(top - bottom);
    // At most half the length, so that the cap centres cannot cross: ends 1 apart with a radius of
    // 2 each move in by 0.5 and meet.
    const Vector3 inset = axis * Math::Min(radius, Distance(top, bottom) / 2);
    const Vector3 upper = top - inset, lower = bottom + inset;
    const Vector3 right = AnyPerpendicular(axis) * radius, forward = Cross(axis, right);
    for (const Vector3 center : {upper, lower}) DrawArc(center, right, forward, 360);
    for (const Vector3 side : {right, forward, -right, -forward}) {
        DrawLine(upper + side, lower + side);
        DrawArc(upper, side, axis * radius, 90);
        DrawArc(lower, side, axis * -radius, 90);
    }
}

void DrawMesh(const Mesh& mesh, const Matrix4& placement) {
    material->SetMainColor(currentColor);
    Graphics::DrawMeshNow(mesh, currentMatrix * placement, *material);
}

void DrawWireMesh(const Mesh& mesh, const Matrix4& placement) {
    const std::vector<int>& indices = mesh.Triangles();
    const auto cornerAt = [&](std::size_t i) { return placement.TransformPoint(At(mesh.Vertices(), indices[i])); };
    // The third corner of a triangle joins back to its first: for i = 5 the other end is 3.
    for (std::size_t i = 0; i < indices.size(); ++i) DrawLine(cornerAt(i), cornerAt(i % 3 == 2 ? i - 2 : i + 1));
}

void RunPass() {
    currentColor = Color::White;
    currentMatrix = {};
    World::Broadcast(Callback::DrawGizmos);
    // Solid markers leave their colour on this shared material, so it returns to white before the
    // lines, which carry colours in their points.
    material->SetMainColor(Color::White);
    Graphics::DrawLinesNow(lines, *material);
    lines.clear();
}

}  // namespace engine::Gizmos
