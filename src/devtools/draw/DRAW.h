#pragma once

#include "devtools/draw/DrawShape.h"
#include "engine/scene/Component.h"

namespace engine {
class Mesh;
}

/// Debug drawing: a shape appears over this frame's picture, and is then forgotten.
///
///     DRAW::Arrow(from, velocity, 1).SetColor(Color::Red).HoldFor(2);
///
/// Nothing is drawn until an `EnableDRAW` switches it on. Do not keep a shape past its frame. Flat figures lie in
/// the plane of x and y, and their angles turn x toward y.
class DRAW final : public engine::Component {
    using Vector2 = engine::Vector2;
    using Vector3 = engine::Vector3;
    using Color = engine::Color;

public:
    using Shape = DrawShape;
    class OverlayText;
    class GUIText;

    static constexpr int TextLayer = 5;

    /// The chosen camera, or else the main one. It is given the component that does the drawing.
    static engine::Ref<engine::Camera> DrawCam();
    static void SetDrawCam(engine::Camera& camera);
    static bool Enabled();
    static void SetEnabled(bool enabled);  // Of the drawing as a whole, not of a component.
    /// Also draws the world-space shapes in the dev build's gizmo pass.
    static void SetEditorDraw(bool draw);
    static bool SomethingToDRAW();

    static Shape& Vector(Vector3 point, Vector3 direction);
    /// Runs on far beyond both points.
    static Shape& Ray(Vector3 pointA, Vector3 pointB);
    static Shape& GapVector(Vector3 point, Vector3 direction, int gaps);
    /// A circle at each end. Here and below, zero `segments` chooses a count to suit the radius.
    static Shape& DotVector(Vector3 point, Vector3 direction, float radiusA, float radiusB, int segments = 0);
    static Shape& Circle(Vector3 pos, float radius, int segments = 0);
    static Shape& MultiCircle(Vector3 pos, float radius, int count, float ringDistance, int segments = 0);
    static Shape& ZappCircle(Vector3 pos, float radius, float width, int segments = 0, float angle = 0);
    /// `bend` is in whole turns.
    static Shape& Arc(Vector3 pos, float radius, float bend, float angle = 0, int segments = 0);
    /// A zig-zag line.
    static Shape& Zapp(Vector3 point, Vector3 direction, int segments, float width, float length);
    static Shape& Arrow(Vector3 point, Vector3 direction, float size, bool flip = false);
    static Shape& ZappArrow(Vector3 point, Vector3 direction, float size, int segments, float width, float length,
                            bool flip = false);
    static Shape& TwoWayArrow(Vector3 point, Vector3 direction, float size);
    static Shape& Rectangle(Vector3 pos, Vector2 dimensions, float angle = 0);
    static Shape& GapRectangle(Vector3 pos, Vector2 dimensions, int gaps, float angle = 0);
    static Shape& ZappRectangle(Vector3 pos, Vector2 dimensions, int segments, float width, float length,
                                float angle = 0);
    static Shape& Triangle(Vector2 a, Vector2 b, Vector2 c);
    static Shape& Box(Vector3 min, Vector3 max);
    static Shape& Line(std::span<const Vector2> points);
    static Shape& Line(std::span<const Vector3> points);
    static Shape& Line(int pointCount, const std::function<Vector3(int)>& pointFunc);
    /// The edges of triangles.
    static Shape& Polygons(std::span<const Vector3> vertices, std::span<const int> triangles,
                           const engine::Transform* transform = nullptr);
    static Shape& Polygons(const engine::Mesh& mesh, const engine::Transform* transform = nullptr);
    /// These two take pixels, and give shapes in the world just in front of the camera.
    static Shape& ScreenPoint(Vector2 screenPos, float radius, int segments);
    static Shape& ScreenRect(Vector2 screenPos, Vector2 dimensions);

    /// A label for this frame. A `z` other than zero replaces that of `pos`; `offset` is in halves of the label.
    static void Text(std::string_view text, Vector3 pos, Color color, float size = 1, float z = 0, Vector2 offset = {},
                     bool screenSpace = false);
    /// The same, drawn in the GUI pass.
    static void GUI_Text(std::string_view text, Vector3 pos, Color color, float size = 1);
    static void GUI_Text(std::string_view text, Vector3 pos, float size = 1) {
        GUI_Text(text, pos, Color::White, size);
    }

    void OnLateFrame() { TextDraw(); }
    void OnAfterRender(engine::Camera& camera);
    void OnDrawGizmos();
    void OnGui();
    void OnDisable();

private:
    friend class DrawShape;

    static bool DrawStuff();
    static void Render(bool inGame);

    static void TextDraw();
    static void CreateTextStuff();
    static void DestroyTextStuff();
};

/// Switches `DRAW` on or off when it is enabled.
class EnableDRAW : public engine::Component {
public:
    engine::Ref<engine::Camera> drawCam;
    bool enable = true;
    bool drawInSceneView = false;

    static void Describe(engine::TypeBuilder<EnableDRAW>& type);

    void OnAfterRead() { enable |= drawInSceneView; }
    void OnEnable();
};

void RegisterDrawTypes(engine::TypeRegistry& registry);
