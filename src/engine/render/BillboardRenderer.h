#pragma once

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

/// A renderer whose mesh is built in world space for each camera that sees it, so that it faces that camera.
/// It casts no shadow, and with no material of its own it is drawn as soft light.
class BillboardRenderer : public Renderer {
public:
    BillboardRenderer();

    static void Describe(TypeBuilder<BillboardRenderer>& type);

    void OnCreate();

    const Mesh* MeshToDraw(const Camera& camera) final;
    Matrix4 MeshToWorld() const final { return {}; }

protected:
    /// Collects triangles as strips of edges.
    class Strips {
    public:
        /// Adds the edge from `center - half` to `center + half` and, unless it begins a strip, the quad that joins it
        /// to the last. The texture runs along the edge, and stands at `u` across it.
        void AddEdge(Vector3 center, Vector3 half, Color color, float u);
        void EndStrip() { isOpen = false; }

    private:
        friend class BillboardRenderer;

        void MoveTo(Mesh& mesh);

        std::vector<Vector3> vertices;
        std::vector<Color> colors;
        std::vector<Vector2> uvs;
        std::vector<int> indices;
        bool isOpen = false;
    };

    virtual void Build(const Transform& eye, Strips& strips) const = 0;

private:
    Ref<Mesh> mesh;
};

}  // namespace engine
