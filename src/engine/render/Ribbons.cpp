#include "engine/render/Ribbons.h"

#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

/// The cosine of the sharpest bend that one mitred edge can take without a spike.
constexpr float SharpestMitre = 0.7f;
/// A ribbon shows only the middle column of its texture, so that a soft disc gives it soft sides.
constexpr float MiddleOfTexture = 0.5f;
/// Room that a trail makes for its points when it is first laid, so that it seldom needs more as it grows: a second
/// of points laid at 60 frames a second.
constexpr std::size_t TrailRoom = 64;

}  // namespace

void RibbonRenderer::Describe(TypeBuilder<RibbonRenderer>& type) {
    type.Base<BillboardRenderer>();
    type.Field("startWidth", &RibbonRenderer::startWidth).AtLeast(0);
    type.Field("endWidth", &RibbonRenderer::endWidth).AtLeast(0);
    type.Field("startColor", &RibbonRenderer::startColor);
    type.Field("endColor", &RibbonRenderer::endColor);
    type.Field("cornerVertices", &RibbonRenderer::cornerVertices).Range(0, 90);
}

std::span<const RibbonRenderer::Node> RibbonRenderer::Nodes() const {
    static std::vector<Node> nodes;
    nodes.clear();
    ListNodes(nodes);
    return nodes;
}

Bounds RibbonRenderer::WorldBounds() const {
    Bounds bounds = Bounds::Empty();
    for (const Node& node : Nodes()) bounds.Encapsulate(node.position);
    return bounds.IsEmpty() ? bounds : bounds.Grown(Math::Max(startWidth, endWidth));
}

void RibbonRenderer::Build(const Transform& eye, Strips& strips) const {
    const std::span<const Node> nodes = Nodes();
    const Vector3 eyePosition = eye.Position();
    for (int i = 0; i < CountOf(nodes); ++i) {
        const Node& node = nodes[i];
        const Vector3 view = Normalized(node.position - eyePosition);
        // Zero where no segment ends at that node, or where the segment is seen end on.
        const auto sideOfSegmentTo = [&](int end) {
            if (end == 0 || end == CountOf(nodes) || !nodes[end].isJoined) return Vector3::Zero;
            return Normalized(Cross(view, nodes[end].position - nodes[end - 1].position));
        };
        if (!node.isJoined) strips.EndStrip();
        AddJoint(node, sideOfSegmentTo(i), sideOfSegmentTo(i + 1), view, strips);
    }
}

void RibbonRenderer::AddJoint(const Node& node, Vector3 sideIn, Vector3 sideOut, Vector3 view, Strips& strips) const {
    if (sideIn == Vector3::Zero) sideIn = sideOut;
    if (sideOut == Vector3::Zero) sideOut = sideIn;
    const float halfWidth = Math::Lerp(startWidth, endWidth, node.progress) / 2;
    const Color color = Lerp(startColor, endColor, node.progress);
    const auto addEdge = [&](Vector3 side) { strips.AddEdge(node.position, side * halfWidth, color, MiddleOfTexture); };

    const float straightness = Dot(sideIn, sideOut);
    if (straightness > SharpestMitre) return addEdge((sideIn + sideOut) / (1 + straightness));

    const int steps = cornerVertices + 1;
    const float turn = SignedAngle(sideIn, sideOut, view);
    for (int step = 0; step <= steps; ++step) addEdge(Quaternion::AngleAxis(turn * step / steps, view) * sideIn);
}

void LineRenderer::Describe(TypeBuilder<LineRenderer>& type) {
    type.Base<RibbonRenderer>();
    type.Field("positions", &LineRenderer::positions);
    type.Field("useWorldSpace", &LineRenderer::useWorldSpace);
}

void LineRenderer::ListNodes(std::vector<Node>& nodes) const {
    float length = 0;
    for (const Vector3 given : positions) {
        const Vector3 position = useWorldSpace ? given : GetTransform().TransformPoint(given);
        if (!nodes.empty()) length += Distance(nodes.back().position, position);
        nodes.push_back({position, length});
    }
    for (Node& node : nodes) node.progress = Math::Ratio(node.progress, length);
}

void TrailRenderer::Describe(TypeBuilder<TrailRenderer>& type) {
    type.Base<RibbonRenderer>();
    type.Field("time", &TrailRenderer::time).AtLeast(0);
    type.Field("minVertexDistance", &TrailRenderer::minVertexDistance).AtLeast(0);
    type.Field("emitting", &TrailRenderer::emitting);
    type.Method("Clear", &TrailRenderer::Clear);
}

void TrailRenderer::OnBeforeRender() {
    Age(Time::Delta());
    if (emitting) Lay(GetTransform().Position());
    wasEmitting = emitting;
}

void TrailRenderer::OnDisable() {
    Renderer::OnDisable();
    Clear();
}

// The oldest point slides toward the next one instead of vanishing, so that the tail draws in smoothly.
void TrailRenderer::Age(float seconds) {
    for (Point& point : points) point.age += seconds;
    auto tail = points.begin();
    for (; tail != points.end() && tail->age > time; ++tail) {
        const auto next = std::next(tail);
        if (next == points.end() || !next->isJoined || next->age >= time) continue;
        tail->position = Lerp(tail->position, next->position, Math::InverseLerp(tail->age, next->age, time));
        tail->age = time;
        break;
    }
    points.erase(points.begin(), tail);
}

// The newest point follows the transform until it is far enough from the one before it to be left behind.
void TrailRenderer::Lay(Vector3 position) {
    const bool continues = wasEmitting && !points.empty();
    const bool hasLooseHead = continues && points.size() >= 2 && points.back().isJoined &&
                              Distance(points.back().position, points.end()[-2].position) <= minVertexDistance;
    if (hasLooseHead) points.pop_back();
    if (points.capacity() == 0) points.reserve(TrailRoom);
    points.push_back({position, 0, continues});
}

void TrailRenderer::ListNodes(std::vector<Node>& nodes) const {
    for (const Point& point : points) nodes.push_back({point.position, Math::Ratio(point.age, time), point.isJoined});
}

}  // namespace engine
