/*
 * Draws the queued debug shapes over the picture of one camera. `DrawCam` finds that camera and
 * gives it a `DRAW` component, whose engine callbacks lead to `Render`. `Render` walks the queue,
 * gathers outlines and fills in a batch and draws them together. The switches, the chosen camera
 * and the component in charge are shared by the whole program, and `EnableDRAW` sets them from a
 * scene.
 */
#include "devtools/draw/DRAW.h"

#include "core/extensions/VectorExt.h"
#include "devtools/draw/Triangulator.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/SceneObject.h"
#include "engine/types/TypeRegistry.h"

using namespace engine;

namespace {

Ref<Camera> setCamera;
// The component in charge. Another `DRAW` component may exist, but `OnAfterRender` ignores it.
Ref<DRAW> inst;
bool _drawStuff = false;
bool _editorDraw = false;
const PropertyId SrcBlend("_SrcBlend"), DstBlend("_DstBlend"), Cull("_Cull"), ZWrite("_ZWrite");

/// Gathers the lines and fills of one render, so that each kind takes one draw.
class Batch {
public:
    void AddOutline(std::span<const Vector3> points, Color color) {
        const Color32 packed = Color32::From(color);
        // Joins neighbours only, so 5 points give 4 lines, and a single point gives none. A closed
        // figure must repeat its first point.
        for (std::size_t i = 1; i < points.size(); ++i)
            lines.insert(lines.end(), {{points[i - 1], packed}, {points[i], packed}});
    }

    void AddFill(const ReusableMesh& fill) {
        // Must run before the vertices are appended, since the count so far is the offset: with 4
        // vertices in the batch, index 0 of the new fill becomes 4.
        for (const int index : fill.tris) triangles.push_back(index + CountOf(vertices));
        vertices.insert(vertices.end(), fill.verts.begin(), fill.verts.end());
        colors.insert(colors.end(), fill.cols.begin(), fill.cols.end());
    }

    void DrawAndEmpty() {
        Graphics::DrawLinesNow(lines, LineMaterial());
        if (!triangles.empty()) {
            if (!mesh) mesh = Assets::CreateForTheRun<Mesh>();
            // The mesh is reused, so the last render's triangles must go before a shorter vertex
            // list comes in.
            mesh->Clear();
            mesh->SetVertices(vertices);
            mesh->SetColors(colors);
            mesh->SetTriangles(triangles);
            Graphics::DrawMeshNow(*mesh, {}, PolygonMaterial());
        }
        lines.clear(), vertices.clear(), colors.clear(), triangles.clear();
    }

private:
    Material& LineMaterial() {
        if (_lineMaterial) return *_lineMaterial;
        _lineMaterial = Material::Create(Shader::Find("Hidden/Internal-Colored"), nullptr);
        _lineMaterial->SetRenderQueue(32767);
        // Ordinary alpha blending: a line with alpha 0.25 leaves three quarters of the picture
        // behind it visible.
        _lineMaterial->SetFloat(SrcBlend, static_cast<float>(BlendFactor::SrcAlpha));
        _lineMaterial->SetFloat(DstBlend, static_cast<float>(BlendFactor::OneMinusSrcAlpha));
        _lineMaterial->SetFloat(Cull, static_cast<float>(CullMode::Off));
        _lineMaterial->SetFloat(ZWrite, 1);
        return *_lineMaterial;
    }

    Material& PolygonMaterial() {
        if (!_polygonMaterial) _polygonMaterial = Material::Create(*Resources::Load<Shader>("DRAW_Polygon"), nullptr);
        return *_polygonMaterial;
    }

    std::vector<LinePoint> lines;
    std::vector<Vector3> vertices;
    std::vector<Color32> colors;
    std::vector<int> triangles;
    Ref<Mesh> mesh;
    Ref<Material> _lineMaterial, _polygonMaterial;
};

/// Where a screen-space shape lies in the world: just past the near plane, and further by its `order`.
/// The shape keeps its pixels, so a held one stays in place on the screen.
std::span<const Vector3> RenderPrepare(std::span<const Vector3> pixels, int order, const Camera& camera) {
    // One buffer serves all calls, so a result holds only until the next call, and a shape may
    // have at most `MaxPoints` points.
    static std::array<Vector3, Triangulator::MaxPoints> world;
    // With a near plane at 0.3, order 0 lies at depth 0.4 and order 3 at 0.4003, just behind it.
    const float depth = camera.nearClip + 0.1f + static_cast<float>(order) * 0.0001f;
    for (std::size_t i = 0; i < pixels.size(); ++i)
        world[i] = camera.ScreenToWorldPoint({pixels[i].x, pixels[i].y, depth});
    return std::span(world).first(pixels.size());
}

}  // namespace

void RegisterDrawTypes(TypeRegistry& registry) { registry.Add<EnableDRAW>(); }

Ref<Camera> DRAW::DrawCam() {
    const Ref<Camera> camera = setCamera ? setCamera : Camera::Main();
    // Asking for the camera also attaches the component if there is none, so this getter changes
    // the scene.
    if (camera && !inst) inst = camera->Owner().AddComponent<DRAW>();
    return camera;
}

void DRAW::SetDrawCam(Camera& camera) {
    setCamera = camera;
    // The component has to move with the camera, because it draws only after the camera on its own
    // object has rendered.
    DestroyImmediately(inst);
    inst = camera.Owner().AddComponent<DRAW>();
}

bool DRAW::Enabled() { return _drawStuff; }

void DRAW::SetEnabled(bool enabled) {
    // Setting the same state again does nothing, so pooling and text objects are touched only on a
    // real change.
    if (std::exchange(_drawStuff, enabled) == enabled) return;
    Shape::SetPooling(enabled);
    if (enabled) return;
    DestroyTextStuff();
    // `inst` is emptied before the component goes, so that `OnDisable` no longer finds itself in
    // charge and does not destroy it a second time.
    Destroy(std::exchange(inst, {}));
}

void DRAW::SetEditorDraw(bool draw) { _editorDraw = draw && Application::IsDevBuild(); }
// The flag is tested first, so that no component is attached while drawing is off.
bool DRAW::DrawStuff() { return _drawStuff && DrawCam(); }
bool DRAW::SomethingToDRAW() { return !Shape::Queued().empty(); }

void DRAW::OnAfterRender(Camera& camera) {
    if (inst == this && &camera.Owner() == &Owner()) Render(true);
}

void DRAW::OnDrawGizmos() {
    if (_editorDraw) Render(false);
}

void DRAW::OnDisable() {
    if (inst == this) Destroy(std::exchange(inst, {}));
}

void DRAW::Render(bool inGame) {
    if (!SomethingToDRAW() || !DrawStuff()) return;
    // Comes before the next test, so that a game render is noted even when nothing can be drawn at
    // that moment.
    if (inGame) Shape::NoteRender();
    if (!Graphics::CanDrawNow()) return;

    static Batch batch;
    static ReusableMesh fill(Triangulator::MaxPoints);
    const Camera& camera = *DrawCam();
    // The screen-space shape that was queued last lies in front.
    auto order = static_cast<int>(std::ranges::count_if(Shape::Queued(), &Shape::screenSpace));
    for (const Shape* shape : Shape::Queued()) {
        if (!shape->ShouldBeRendered(inGame)) continue;
        std::span<const Vector3> points(shape->points, shape->pointCount);
        // Of three screen shapes the first gets order 2 and the last 0, the nearest. A shape
        // skipped above uses up no number, which leaves the sequence intact.
        if (shape->screenSpace) points = RenderPrepare(points, --order, camera);
        // A fully transparent outline is dropped, but the fill below has its own colour and may
        // still show.
        if (!f::Same(shape->color.a, 0)) batch.AddOutline(points, shape->color);
        if (!shape->IsFilled()) continue;
        fill.FillThis(points, shape->pointCount, shape->color, shape->fill, shape->triangulate);
        // Copies the fill out, which frees the one scratch mesh for the next shape.
        batch.AddFill(fill);
    }
    batch.DrawAndEmpty();
}

void EnableDRAW::Describe(TypeBuilder<EnableDRAW>& type) {
    type.Field("drawCam", &EnableDRAW::drawCam);
    type.Field("enable", &EnableDRAW::enable);
    type.Field("drawInSceneView", &EnableDRAW::drawInSceneView);
}

void EnableDRAW::OnEnable() {
    // A camera that is unset, inactive or disabled gives way to the main one. If there is no main
    // camera either, the earlier choice stays.
    const bool usable = drawCam && drawCam->Owner().IsActive() && drawCam->IsEnabled();
    if (const Ref<Camera> camera = usable ? drawCam : Camera::Main()) DRAW::SetDrawCam(*camera);
    DRAW::SetEnabled(enable);
    DRAW::SetEditorDraw(drawInSceneView);
}
