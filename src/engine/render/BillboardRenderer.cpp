/*
 * Gives each camera a mesh turned towards it. For every request the derived class's `Build` fills
 * a shared set of strips, which are then copied into the renderer's own mesh and emptied. That
 * mesh holds only the latest camera's shape, so it must be used before the next request.
 */
#include "engine/render/BillboardRenderer.h"

#include "engine/render/Camera.h"
#include "engine/render/LazyAsset.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/SceneObject.h"

namespace engine {

BillboardRenderer::BillboardRenderer() {
    shadowCasting = ShadowCasting::Off;
    receiveShadows = false;
}

void BillboardRenderer::Describe(TypeBuilder<BillboardRenderer>& type) { type.Base<Renderer>(); }

void BillboardRenderer::OnCreate() {
    static const LazyAsset<Material> SoftLight("materials/soft_light");
    if (materials.empty()) SetMaterial(*SoftLight);
    mesh = Assets::Create<Mesh>(*this);
}

const Mesh* BillboardRenderer::MeshToDraw(const Camera& camera) {
    // Shared by all billboards, to reuse the room of its lists.
    static Strips strips;
    if (!mesh) return nullptr;
    Build(camera.GetTransform(), strips);
    strips.MoveTo(*mesh);
    return mesh->Triangles().empty() ? nullptr : mesh.Get();
}

void BillboardRenderer::Strips::AddEdge(Vector3 center, Vector3 half, Color color, float u) {
    const int first = CountOf(vertices);
    vertices.insert(vertices.end(), {center - half, center + half});
    colors.insert(colors.end(), {color, color});
    uvs.insert(uvs.end(), {{u, 0}, {u, 1}});
    // For the second edge `first` is 2, which gives the triangles 0, 1, 3 and 0, 3, 2.
    if (isOpen) indices.insert(indices.end(), {first - 2, first - 1, first + 1, first - 2, first + 1, first});
    isOpen = true;
}

void BillboardRenderer::Strips::MoveTo(Mesh& target) {
    target.SetVertices(vertices);
    target.SetColors(colors);
    target.SetUvs(uvs);
    target.SetTriangles(indices);
    vertices.clear();
    colors.clear();
    uvs.clear();
    indices.clear();
    // Otherwise the next mesh's first edge would join to vertices -2 and -1.
    EndStrip();
}

}  // namespace engine
