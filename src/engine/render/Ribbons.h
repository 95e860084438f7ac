#pragma once

#include "engine/render/BillboardRenderer.h"

namespace engine {

/// A band through a row of points that turns its face to the camera, and tapers from its start to its end.
class RibbonRenderer : public BillboardRenderer {
public:
    float startWidth = 1, endWidth = 1;
    Color startColor = Color::White, endColor = Color::White;
    int cornerVertices = 0;  ///< How many extra steps round off a sharp corner.

    static void Describe(TypeBuilder<RibbonRenderer>& type);

    Bounds WorldBounds() const override;

protected:
    struct Node {
        Vector3 position;      ///< In the world.
        float progress = 0;    ///< From 0 at the start to 1 at the end.
        bool isJoined = true;  ///< To the node before it.
    };

    /// Appends the ribbon's nodes, in order.
    virtual void ListNodes(std::vector<Node>& nodes) const = 0;

private:
    void Build(const Transform& eye, Strips& strips) const override;
    void AddJoint(const Node& node, Vector3 sideIn, Vector3 sideOut, Vector3 view, Strips& strips) const;
    /// Valid until the next call, on any ribbon.
    std::span<const Node> Nodes() const;
};

/// A ribbon through given points.
class LineRenderer : public RibbonRenderer {
public:
    std::vector<Vector3> positions;
    bool useWorldSpace = true;  ///< Otherwise the points move with the transform.

    static void Describe(TypeBuilder<LineRenderer>& type);

private:
    void ListNodes(std::vector<Node>& nodes) const override;
};

/// A ribbon along the path that its transform has lately taken. Its start is at the transform.
class TrailRenderer : public RibbonRenderer {
public:
    float time = 1;  ///< Seconds for which a place stays on the trail.
    float minVertexDistance = 0.5f;
    /// While off, the trail only fades. What is laid afterwards is not joined to it, so the object can be teleported.
    bool emitting = true;

    static void Describe(TypeBuilder<TrailRenderer>& type);

    void OnBeforeRender();
    void OnDisable();

    void Clear() { points.clear(); }

private:
    struct Point {
        Vector3 position;
        float age = 0;
        bool isJoined = false;  ///< To the point before it.
    };

    void ListNodes(std::vector<Node>& nodes) const override;
    void Age(float seconds);
    void Lay(Vector3 position);

    std::vector<Point> points;  ///< Oldest first.
    bool wasEmitting = false;
};

}  // namespace engine
