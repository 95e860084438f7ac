// The figures of `DRAW`.

#include "core/extensions/VectorExt.h"
#include "devtools/draw/DRAW.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/scene/SceneObject.h"

using namespace engine;

namespace {

using Shape = DRAW::Shape;

/// Links the parts of a figure, each new one ahead of the rest. A part that could not be had is left out.
class Chain {
public:
    Chain& Add(Shape& part) {
        // The new part takes the former head as its sub and becomes the head itself, so the part
        // added last is what the caller gets. `NullShape` is shared and must not be linked. A
        // chain with no parts still has `NullShape` as its head, so callers need no test.
        if (&part != &Shape::NullShape) head = &part.SetSub(*head);
        return *this;
    }
    Shape& Head() const { return *head; }

private:
    Shape* head = &Shape::NullShape;
};

Vector3 Turned(Vector3 v, float degrees) { return Quaternion::Euler(0, 0, degrees) * v; }

int GetArcSegments(float radius, float bend = 1) {
    // About 1.25 segments for each unit of arc length, and at least 8. A full circle of radius 4
    // is 25.1 long and gets 32; half a turn of it gets 16; radius 1 comes to 7.9 and gets 8.
    return Math::CeilToInt(Math::Max(Math::Tau * radius * 1.25f * bend, 8));
}

Vector3 GetZapp(int i, Vector3 point, Vector3 direction, int segments, float width, float length) {
    // `segments` counts points, not strokes: 4 of them lie at 0, 1/3, 2/3 and 1 of the way and
    // make three strokes.
    const float t = Math::Ratio(static_cast<float>(i), static_cast<float>(segments - 1));
    // The two ends and the very middle stay on the line.
    const bool onLine = f::Same(Math::Repeat(Math::PingPong(2 * t, 1), 1), 0);
    const float swing = onLine ? 0 : Math::Clamp(Math::Ratio(length, Length(direction)), 0, 10 * width);
    return point + direction * Math::Clamp01(t) + Turned(Normalized(direction), 90) * (i % 2 ? width : -width) * swing;
}

Shape& Closed(std::initializer_list<Vector3> corners) {
    const int count = CountOf(corners);
    // One point more than there are corners: the index wraps, so the last point repeats the first
    // and closes the outline. Four corners give five points.
    return Shape::Get(count + 1).SetPoints([&](int i) { return corners.begin()[i % count]; });
}

/// An equilateral triangle, `size` from its tip to its base.
Shape& ArrowHead(Vector3 tip, Vector3 backward, float size) {
    // 0.8660254 is the cosine of 30 degrees. A side that leans 30 degrees from the axis must be
    // `size` divided by it to reach `size` back. `backward` must have length 1, or the head is
    // scaled by it.
    const Vector3 side = backward * (size / 0.8660254f);
    return Closed({tip, tip + Turned(side, 30), tip + Turned(side, -30)});
}

/// `shaft(from, along)` draws what leads up to the head.
template <class Shaft> Shape& ArrowWith(Vector3 point, Vector3 direction, float size, bool flip, Shaft shaft) {
    // Flipping starts at the far end and runs back, so the tip lands on `point`.
    const Vector3 tail = flip ? point + direction : point;
    const Vector3 along = flip ? -direction : direction;
    // The head may not be longer than the arrow. For a length of 3 and a size of 1, the shaft
    // takes 2 and the head the last 1; with a size of 5, the head takes all 3 and the shaft has no
    // length.
    size = Math::Min(size, Length(direction));
    return Chain()
        .Add(shaft(tail, along - Normalized(along) * size))
        .Add(ArrowHead(tail + along, -Normalized(along), size))
        .Head();
}

/// Clockwise from the upper left.
std::array<Vector3, 4> Corners(Vector3 pos, Vector2 dimensions, float angle) {
    const auto corner = [&](float x, float y) {
        return pos + Turned({x * dimensions.x / 2, y * dimensions.y / 2, 0}, angle);
    };
    // Neighbours in this order share a side, which lets callers walk the outline from `i` to `(i +
    // 1) % 4`.
    return {corner(-1, 1), corner(1, 1), corner(1, -1), corner(-1, -1)};
}

void AddDashes(Chain& chain, Vector3 point, Vector3 direction, int gaps) {
    // There is one dash more than there are gaps, all of equal length. Two gaps split a line of
    // length 10 into 5 parts of 2, with dashes starting at 0, 4 and 8. The line thus begins and
    // ends with a dash.
    const Vector3 part = direction / (2 * static_cast<float>(gaps) + 1);
    for (int dash = 0; dash <= gaps; ++dash) chain.Add(DRAW::Vector(point + part * static_cast<float>(2 * dash), part));
}

/// A viewport point, kept within the view, on the plane one unit in front of the camera.
Vector3 ClipPlaneLerp(float u, float v) {
    // Uses the camera without a test, so the caller must have passed `DrawStuff` first.
    return DRAW::DrawCam()->ViewportToWorldPoint({Math::Clamp01(u), Math::Clamp01(v), 1});
}

}  // namespace

Shape& DRAW::Vector(Vector3 point, Vector3 direction) {
    // While drawing is off the caller gets `NullShape`, so its chained calls need no check.
    return DrawStuff() ? Shape::Get(2).SetVectorPoints(point, point + direction) : Shape::NullShape;
}

Shape& DRAW::Ray(Vector3 pointA, Vector3 pointB) {
    // Reaches 100,000 times the distance between the points past each of them. Two equal points
    // have no direction and give a line of no length.
    const Vector3 beyond = (pointB - pointA) * 100'000;
    return DrawStuff() ? Shape::Get(2).SetVectorPoints(pointA - beyond, pointB + beyond) : Shape::NullShape;
}

Shape& DRAW::GapVector(Vector3 point, Vector3 direction, int gaps) {
    Chain chain;
    if (DrawStuff()) AddDashes(chain, point, direction, gaps);
    return chain.Head();
}

Shape& DRAW::DotVector(Vector3 point, Vector3 direction, float radiusA, float radiusB, int segments) {
    Chain chain;
    chain.Add(Circle(point + direction, radiusB, segments)).Add(Circle(point, radiusA, segments));
    // The line runs from rim to rim. With a length of 10 and radii of 1 and 2, it starts 1 along
    // and is 7 long. Circles that touch or overlap get no line.
    const float between = Length(direction) - radiusA - radiusB;
    if (between > 0) chain.Add(Vector(point + Normalized(direction) * radiusA, Normalized(direction) * between));
    return chain.Head();
}

Shape& DRAW::Circle(Vector3 pos, float radius, int segments) {
    if (!DrawStuff()) return Shape::NullShape;
    return Shape::Get(segments == 0 ? GetArcSegments(radius) : segments).SetCirclePoints(pos, radius);
}

Shape& DRAW::MultiCircle(Vector3 pos, float radius, int count, float ringDistance, int segments) {
    // The spacing is cut down so that the innermost ring keeps a radius above zero: radius 3 with
    // 3 rings allows at most 1, which gives radii of 3, 2 and 1.
    const float spacing = Math::Min(ringDistance, Math::Ratio(radius, static_cast<float>(count)));
    Chain chain;
    for (int i = 0; i < count; ++i) chain.Add(Circle(pos, radius - spacing * static_cast<float>(i), segments));
    return chain.Head();
}

Shape& DRAW::ZappCircle(Vector3 pos, float radius, float width, int segments, float angle) {
    if (!DrawStuff()) return Shape::NullShape;
    // Setting the lowest bit makes the count odd: 8 becomes 9, and 9 stays. The shape and its
    // points must be given the same count.
    const int odd = (segments == 0 ? GetArcSegments(radius) : segments) | 1;
    return Shape::Get(odd).SetZappCirclePoints(pos, radius, width, odd, angle);
}

Shape& DRAW::Arc(Vector3 pos, float radius, float bend, float angle, int segments) {
    if (!DrawStuff()) return Shape::NullShape;
    // The chosen count follows the bend: a quarter turn at radius 8 gets 16 segments, where the
    // full circle would get 63.
    return Shape::Get(segments == 0 ? GetArcSegments(radius, bend) : segments).SetArcPoints(pos, radius, angle, bend);
}

Shape& DRAW::Zapp(Vector3 point, Vector3 direction, int segments, float width, float length) {
    if (!DrawStuff()) return Shape::NullShape;
    return Shape::Get(segments).SetPoints([&](int i) { return GetZapp(i, point, direction, segments, width, length); });
}

Shape& DRAW::Arrow(Vector3 point, Vector3 direction, float size, bool flip) {
    return DrawStuff() ? ArrowWith(point, direction, size, flip, Vector) : Shape::NullShape;
}

Shape& DRAW::ZappArrow(Vector3 point, Vector3 direction, float size, int segments, float width, float length,
                       bool flip) {
    if (!DrawStuff()) return Shape::NullShape;
    // `along` arrives already shortened by the head, so the zig-zag ends at the head's base.
    return ArrowWith(point, direction, size, flip,
                     [&](Vector3 from, Vector3 along) -> Shape& { return Zapp(from, along, segments, width, length); });
}

Shape& DRAW::TwoWayArrow(Vector3 point, Vector3 direction, float size) {
    if (!DrawStuff()) return Shape::NullShape;
    // Each head may take at most half, so that the two meet in the middle and do not overlap. For
    // a length of 10 and a size of 2, the shaft runs from 2 to 8.
    size = Math::Min(size, Length(direction) / 2);
    const Vector3 along = Normalized(direction);
    return Chain()
        .Add(Vector(point + along * size, direction - along * (2 * size)))
        .Add(ArrowHead(point + direction, -along, size))
        .Add(ArrowHead(point, along, size))
        .Head();
}

Shape& DRAW::Rectangle(Vector3 pos, Vector2 dimensions, float angle) {
    const auto [a, b, c, d] = Corners(pos, dimensions, angle);
    return DrawStuff() ? Closed({a, b, c, d}) : Shape::NullShape;
}

Shape& DRAW::GapRectangle(Vector3 pos, Vector2 dimensions, int gaps, float angle) {
    const auto corners = Corners(pos, dimensions, angle);
    Chain chain;
    // Each side is dashed by itself, and since a side starts and ends with a dash, the corners are
    // always drawn. Two gaps make 3 dashes a side, 12 shapes in all.
    for (int i = 0; i < 4 && DrawStuff(); ++i) AddDashes(chain, corners[i], corners[(i + 1) % 4] - corners[i], gaps);
    return chain.Head();
}

Shape& DRAW::ZappRectangle(Vector3 pos, Vector2 dimensions, int segments, float width, float length, float angle) {
    const auto corners = Corners(pos, dimensions, angle);
    Chain chain;
    // Needs no test of its own: while drawing is off `Zapp` gives `NullShape`, which the chain
    // leaves out.
    for (int i = 0; i < 4; ++i) chain.Add(Zapp(corners[i], corners[(i + 1) % 4] - corners[i], segments, width, length));
    return chain.Head();
}

Shape& DRAW::Triangle(Vector2 a, Vector2 b, Vector2 c) {
    return DrawStuff() ? Closed({{a.x, a.y, 0}, {b.x, b.y, 0}, {c.x, c.y, 0}}) : Shape::NullShape;
}

Shape& DRAW::Box(Vector3 min, Vector3 max) {
    // The first corner is repeated at the end, so that `floor[i + 1]` also holds for the fourth
    // edge. The height is taken along y.
    const Vector3 floor[] = {min, {min.x, min.y, max.z}, {max.x, min.y, max.z}, {max.x, min.y, min.z}, min};
    const Vector3 rise{0, max.y - min.y, 0};
    // Built backward, so that the chain runs round the floor, up the sides and round the top.
    Chain chain;
    for (int i = 3; i >= 0; --i) chain.Add(Vector(floor[i] + rise, floor[i + 1] - floor[i]));
    for (int i = 3; i >= 0; --i) chain.Add(Vector(floor[i], rise));
    for (int i = 3; i >= 0; --i) chain.Add(Vector(floor[i], floor[i + 1] - floor[i]));
    return chain.Head();
}

Shape& DRAW::Line(std::span<const Vector2> points) {
    return DrawStuff() ? Shape::Get(CountOf(points)).SetPoints(points) : Shape::NullShape;
}

Shape& DRAW::Line(std::span<const Vector3> points) {
    return DrawStuff() ? Shape::Get(CountOf(points)).SetPoints(points) : Shape::NullShape;
}

Shape& DRAW::Line(int pointCount, const std::function<Vector3(int)>& pointFunc) {
    // `std::cref` passes the caller's function on without copying it.
    return DrawStuff() ? Shape::Get(pointCount).SetPoints(std::cref(pointFunc)) : Shape::NullShape;
}

Shape& DRAW::Polygons(std::span<const Vector3> vertices, std::span<const int> triangles, const Transform* transform) {
    const Matrix4 toWorld = transform ? transform->LocalToWorld() : Matrix4();
    const auto corner = [&](std::size_t index) { return toWorld.TransformPoint(At(vertices, triangles[index])); };
    Chain chain;
    // Written as a sum because `size() - 2` would wrap round for an empty list. Leftover indices
    // that make no whole triangle are ignored: 7 indices give two triangles.
    for (std::size_t first = 0; first + 2 < triangles.size(); first += 3) {
        // Each edge is a shape of its own, and an edge shared by two triangles is drawn twice. Two
        // triangles take 6 shapes, so a large mesh fills the queue fast.
        for (std::size_t i = 0; i < 3; ++i)
            chain.Add(Vector(corner(first + i), corner(first + (i + 1) % 3) - corner(first + i)));
    }
    return chain.Head();
}

Shape& DRAW::Polygons(const Mesh& mesh, const Transform* transform) {
    return Polygons(mesh.Vertices(), mesh.Triangles(), transform);
}

Shape& DRAW::ScreenPoint(Vector2 screenPos, float radius, int segments) {
    if (!DrawStuff()) return Shape::NullShape;
    const Camera& camera = *DrawCam();
    // Slightly beyond the near plane, since a point in front of that plane would be clipped.
    const Vector3 center = camera.ScreenToWorldPoint({screenPos.x, screenPos.y, camera.nearClip + 0.1f});
    return Shape::Get(segments).SetupScreenPoint(center, radius, camera.GetTransform().Rotation());
}

Shape& DRAW::ScreenRect(Vector2 screenPos, Vector2 dimensions) {
    // Has to come first, because the corners below use the camera without a test.
    if (!DrawStuff()) return Shape::NullShape;
    const auto corner = [&](float x, float y) {
        const Vector3 viewport =
            DrawCam()->ScreenToViewportPoint({screenPos.x + x * dimensions.x, screenPos.y + y * dimensions.y, 0});
        return ClipPlaneLerp(viewport.x, viewport.y);
    };
    // `screenPos` is the middle: a width of 200 around x = 300 spans 200 to 400. Corners outside
    // the view are pulled to its border, so a rectangle that is partly off screen still shows a
    // closed outline.
    return Closed({corner(-0.5f, -0.5f), corner(-0.5f, 0.5f), corner(0.5f, 0.5f), corner(0.5f, -0.5f)});
}
