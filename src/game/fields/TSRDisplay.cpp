// How a force field shows itself: as lines in the game, and as gizmos.

#include "core/extensions/ColorExt.h"
#include "engine/render/Gizmos.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Ribbons.h"
#include "game/fields/TSR.h"

using namespace engine;

namespace Tessarine {
namespace {

// The order matters: CrossSpokes takes the first four, so Forward and Back have to stay last.
constexpr std::array Spokes = {Vector3::Up,    Vector3::Down,    Vector3::Left,
                               Vector3::Right, Vector3::Forward, Vector3::Back};
/// The first four spokes stand across the field's forward.
constexpr auto CrossSpokes = std::span(Spokes).first<4>();

constexpr float PointMarkerRadius = 0.01f;

}  // namespace

SceneObject& TSR::CreateTSR() {
    SceneObject& object = SceneObject::Create("TSR");
    object.AddComponent<TSR>()._drawGravityProperties.GravityLineMaterial =
        Material::Create(Shader::Find("GUI/Text Shader"), &object);
    return object;
}

Color TSR::PowerColor() const {
    if (!Enable || ForcePower == 0) return Color::White;
    return ForcePower > 0 ? Color::Green : Color::Red;
}

void TSR::SetupDebugColors() {
    // A colours the lines and outlines, B the solid fills. Setting both before each drawing also
    // undoes the full alpha that a selected field's drawing leaves in A.
    DebugGravityLineColorA = ColorExt::A(PowerColor(), 0.5f);
    DebugGravityLineColorB = ColorExt::A(PowerColor(), 0.1f);
}

/// One unbroken line, which goes back to the hub after each spoke.
void TSR::ListLinePoints(std::vector<Vector3>& points) const {
    const Transform& transform = GetTransform();
    const Vector3 start = transform.Position(), end = start + transform.Forward() * Size;
    const auto addSpokes = [&](Vector3 hub, std::span<const Vector3> spokes, Vector3 lengths) {
        for (const Vector3 spoke : spokes) {
            // The spoke is stretched before it is turned, so the lengths run along the field's own
            // axes. With a BoxSize of (1, 2, 3), Up becomes (0, 2, 0) and then follows the field's
            // rotation.
            points.insert(points.end(), {hub + transform.Rotation() * Scaled(spoke, lengths), hub});
        }
    };

    points.clear();
    switch (_shape) {
        case Shape::Sphere: return addSpokes(start, Spokes, Vector3::One * Size);
        case Shape::Box: return addSpokes(start, Spokes, BoxSize);
        case Shape::Raycast: return points.assign({start, end});
        // The first star ends on its hub at the start, so the single point added between the two
        // stars draws the axis: 8 + 1 + 8 = 17 points.
        case Shape::Capsule:
            addSpokes(start, CrossSpokes, Vector3::One * CapsuleRadius);
            points.push_back(end);
            addSpokes(end, CrossSpokes, Vector3::One * CapsuleRadius);
    }
}

void TSR::KeepLineObject() {
    // The reference is emptied as the object goes, so a later call with drawing back on makes a
    // new one.
    if (!Enable || !_drawGravityProperties.DrawGravityForce) return Destroy(std::exchange(tessarineLine, nullptr));
    if (tessarineLine) return;
    tessarineLine = SceneObject::Create(std::string(TessarineLineName), GetTransform());
    tessarineLine->AddComponent<LineRenderer>();
}

void TSR::DrawGravityForceLineRenderer() {
    // KeepLineObject has to run first, with drawing on, since it makes the line object that is
    // used here.
    LineRenderer& line = *tessarineLine->GetComponent<LineRenderer>();
    line.startWidth = line.endWidth = _drawGravityProperties.Thickness;
    line.cornerVertices = 4;
    line.useWorldSpace = true;
    const Ref<Material> material = _drawGravityProperties.GravityLineMaterial;
    // The exchange stands first in the test so that the source is recorded on every call. The
    // material is set again just when the setting has changed or the renderer has none.
    if (std::exchange(lineMaterialSource, material) != material || !line.SharedMaterial()) line.SetMaterial(material);
    if (material) line.MaterialInstance().SetMainColor(PowerColor());
    ListLinePoints(line.positions);
}

void TSR::OnDrawGizmos() {
    if (!_drawGravityProperties.DrawGizmo) return;
    // The gizmo view has no inspector to set the colours up, so they follow the power as the lines do.
    SetupDebugColors();
    if (_drawGravityProperties.DrawGravityForceGizmos) DrawGravityForceGizmos();
    DrawClosetColliderGizmos();
}

void TSR::DrawGravityForceGizmos() {
    DrawShapeGizmos();
    const bool showsFound = IsCast() ? _memoryProperties.SeeRaycastHits : _memoryProperties.SeeColliders;
    if (showsFound && ForcePower != 0) DrawFoundGizmos();
    if (_forcePositionProperties.ForcePosition == ForcePosition::ClosestCollider && _forceType != ForceType::Torque) {
        DrawClosestPointGizmos();
    }
}

void TSR::DrawShapeGizmos() {
    if (_shape == Shape::Box) DrawBoxGizmos();
    if (_shape == Shape::Sphere) {
        Gizmos::SetColor(DebugGravityLineColorB);
        for (int coat = 0; coat < (isSelected ? 2 : 1); ++coat) Gizmos::DrawSphere(GetTransform().Position(), Size);
    }
    // Once selected, a field keeps its spokes only if it is a cast.
    if (isSelected && !IsCast()) return;

    std::vector<Vector3> points;
    ListLinePoints(points);
    Gizmos::SetColor(DebugGravityLineColorA);
    for (std::size_t i = 1; i < points.size(); ++i) {
        // Each spoke once, or its colour would double.
        const bool retraces = i >= 2 && points[i] == points[i - 2];
        // A sphere lists up, hub, down, hub and so on. Point 3 equals point 1, so the way back
        // from the down spoke is skipped, and 6 of the 11 segments are drawn.
        if (!retraces) Gizmos::DrawLine(points[i - 1], points[i]);
    }
}

void TSR::DrawBoxGizmos() {
    // DrawShapeGizmos may go on to draw in world space, so the matrix found here has to be put
    // back at the end.
    const Matrix4 before = Gizmos::Matrix();
    // BoxSize is measured from the centre, as the spokes are, hence the scale of 2: an x of 3
    // draws a box 6 wide.
    Gizmos::SetMatrix(before *
                      Matrix4::Compose(GetTransform().Position(), GetTransform().Rotation(), Vector3::One * 2));
    Gizmos::SetColor(DebugGravityLineColorA);
    Gizmos::DrawWireCube({}, BoxSize);
    if (isSelected) {
        // This changes the member itself, so lines drawn with A later in the same pass are opaque
        // too.
        DebugGravityLineColorA.a = 1;
        Gizmos::SetColor(DebugGravityLineColorA);
        Gizmos::DrawWireCube({}, BoxSize);
    }
    Gizmos::SetColor(DebugGravityLineColorB);
    for (int coat = 0; coat < (isSelected ? 2 : 1); ++coat) Gizmos::DrawCube({}, BoxSize);
    Gizmos::SetMatrix(before);
}

void TSR::DrawFoundGizmos() {
    for (int i = 0; i < FoundCount(); ++i) {
        if (isSelected) DebugGravityLineColorA.a = 1;
        Gizmos::SetColor(DebugGravityLineColorA);
        if (const Ref<Collider> coll = Found(i))
            Gizmos::DrawLine(GetTransform().Position(), coll->GetTransform().Position());
    }
}

void TSR::DrawClosestPointGizmos() const {
    Gizmos::SetColor(DebugGravityLineColorA);
    for (int i = 0; i < FoundCount(); ++i) {
        const Ref<Collider> coll = Found(i);
        if (!AcceptedBody(coll)) continue;
        const Vector3 center = coll->GetTransform().Position();
        const Vector3 from = FindClosestPoints(center, _forcePositionProperties.ClosestColliders);
        // Without a finite point on the closest colliders there is nowhere to start the line.
        if (!IsFinite(from)) continue;
        // The far end depends on the point just found: it is either the spot on the body's
        // collider nearest to that point, or the centre of its transform.
        const Vector3 to =
            _forcePositionProperties.UseEffectedClosestPoint ? FindClosestPoints(from, coll.Get()) : center;
        Gizmos::DrawWireSphere(from, PointMarkerRadius);
        Gizmos::DrawLine(from, to);
        Gizmos::DrawWireSphere(to, PointMarkerRadius);
    }
}

void TSR::DrawClosetColliderGizmos() const {
    if (!isSelected || _forcePositionProperties.ForcePosition != ForcePosition::ClosestCollider) return;
    Gizmos::SetColor(DebugGravityLineColorA);
    for (const Ref<Collider>& collider : _forcePositionProperties.ClosestColliders) {
        if (!collider) continue;
        // A collider with a renderer is outlined by its mesh and the others by their world bounds.
        // A renderer without a mesh draws nothing and does not fall back on the bounds.
        if (const Ref<MeshRenderer> renderer = collider->GetComponent<MeshRenderer>()) {
            if (renderer->mesh) Gizmos::DrawWireMesh(*renderer->mesh, collider->GetTransform().LocalToWorld());
        } else {
            const Bounds bounds = collider->WorldBounds();
            Gizmos::DrawWireCube(bounds.Center(), bounds.Size());
        }
    }
}

}  // namespace Tessarine
