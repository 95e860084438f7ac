#pragma once

#include "engine/physics/MeshGeometry.h"

namespace engine::physics {

/// A collider's geometry in world space.
struct Shape {
    enum class Kind { None, Box, Capsule, Hull, Triangles };

    /// What a shape is apart from where it is.
    struct Form {
        Kind kind = Kind::None;
        Vector3 scale;                     ///< Of the mesh; for a box, its size.
        float radius = 0, halfLength = 0;  ///< A capsule runs along y. A sphere is one of no length.
        std::shared_ptr<const MeshGeometry> mesh;

        bool operator==(const Form&) const = default;
    };

    Form form;
    Vector3 position;
    Quaternion rotation;

    static Shape Box(Vector3 center, Vector3 size, Quaternion rotation);
    static Shape Sphere(Vector3 center, float radius) { return Capsule(center, radius, 0, {}); }
    /// `height` is from tip to tip.
    static Shape Capsule(Vector3 center, float radius, float height, Quaternion rotation);
    static Shape CapsuleAround(const Segment& axis, float radius);
    static Shape OfMesh(const Mesh& mesh, bool convex, Vector3 position, Quaternion rotation, Vector3 scale);

    bool Is(Kind kind) const { return form.kind == kind; }
    /// Of a capsule.
    Segment Axis() const;
    /// Of a mesh, by its number there.
    Triangle TriangleAt(int index) const;

    Bounds GetBounds() const;
    Vector3 ClosestPoint(Vector3 point) const;
    /// Adds the triangles of the surface that may touch `region`.
    void AppendTriangles(const Bounds& region, std::vector<Triangle>& triangles) const;
};

}  // namespace engine::physics
