#pragma once

#include <functional>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"

/// The triangles of one filled outline.
struct ReusableMesh {
    bool used = false;
    std::vector<engine::Vector3> verts;
    std::vector<engine::Color32> cols;
    std::vector<int> tris;

    explicit ReusableMesh(int maxPoints);

    /// The last point repeats the first. Without `triangulate` the triangles fan out from the middle.
    void FillThis(std::span<const engine::Vector3> points, int pointCount, engine::Color color, float alpha,
                  bool triangulate);
    void Clear() { used = false; }
};

/// `DRAW::Shape`: a pooled line through some points. A figure of several is a chain, on all of which the colour,
/// fill, depth, hold and screen setters act. Writes beyond its points are ignored.
class DrawShape {
    using Vector3 = engine::Vector3;

public:
    /// Stands in wherever there is no shape to be had. Nothing changes it.
    static DrawShape NullShape;

    /// A queued white shape of that many points.
    static DrawShape& Get(int points);
    /// Gives the shapes of past frames back to their pools.
    static void CleanUp();

    int PointCount() const { return pointCount; }
    Vector3 operator[](int index) const;
    engine::Color GetColor() const { return color; }
    const DrawShape* SubShape() const { return subShape; }

    DrawShape& SetSub(DrawShape& sub);
    DrawShape& SetColor(engine::Color newColor);
    DrawShape& SetDepth(float z);
    /// Both fill an outline that ends where it began. `TriFill` suits any simple one that runs counter-clockwise.
    DrawShape& Fill(float alpha = 0.3f, bool hideLines = false);
    DrawShape& TriFill(float alpha = 0.3f, bool hideLines = false);
    DrawShape& HoldFor(float seconds);
    /// Its points are pixels from the lower left.
    DrawShape& ToScreen();

    DrawShape& Set(int index, Vector3 point);
    DrawShape& Copy(int from, int to);
    DrawShape& Reverse();
    DrawShape& SetVectorPoints(Vector3 pointA, Vector3 pointB) { return Set(0, pointA).Set(1, pointB); }
    DrawShape& SetPoints(std::span<const engine::Vector2> source);
    DrawShape& SetPoints(std::span<const Vector3> source);
    template <std::invocable<int> PointFunc> DrawShape& SetPoints(PointFunc pointAt) {
        for (int i = 0; i < pointCount; ++i) points[i] = pointAt(i);
        return *this;
    }

    DrawShape& SetCirclePoints(Vector3 midPoint, float radius);
    DrawShape& SetArcPoints(Vector3 midPoint, float radius, float angle, float bend);
    DrawShape& SetZappCirclePoints(Vector3 midPoint, float radius, float width, int segments, float angle = 0);
    DrawShape& SetupScreenPoint(Vector3 clipPos, float radius, engine::Quaternion camRot);

private:
    friend class DRAW;

    class Pool;

    static void SetPooling(bool on);
    static std::span<DrawShape* const> Queued();
    /// Tells the queue of a render, after which the shapes in it may have had their time.
    static void NoteRender();

    template <class Change> DrawShape& OnChain(Change change);
    bool ShouldBeReset() const;
    void Reset();
    bool ShouldBeRendered(bool inGame) const { return inGame || !screenSpace; }
    bool IsFilled() const;

    Vector3* points = nullptr;
    int pointCount = 0;
    engine::Color color = engine::Color::White;
    DrawShape* subShape = nullptr;
    int frame = -1;  ///< The last in which it is drawn.
    float fill = 0;
    bool screenSpace = false, triangulate = false;
    bool queued = false;
    Pool* pool = nullptr;
};
