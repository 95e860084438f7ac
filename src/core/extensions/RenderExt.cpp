#include "core/extensions/RenderExt.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/SceneObject.h"

using namespace engine;

namespace MeshExt {
namespace {

constexpr std::string_view ColoredMaterial = "MainMat";

/// One for each vertex. An imported mesh carries in red what belongs in alpha.
std::vector<Color> GetOrCreateMeshColors(const Mesh& mesh, bool importedMesh) {
    std::vector<Color> colors = mesh.Colors();
    if (importedMesh) {
        for (Color& color : colors) color = {0, 0, 0, color.r};
    }
    colors.resize(mesh.Vertices().size(), Color::Black);
    return colors;
}

struct MergedArrays {
    std::vector<Vector3> vertices, normals;
    std::vector<int> indices;
    std::vector<Color> colors;

    void Add(const MeshRenderer& part, const Transform& root) {
        const Mesh& mesh = *part.mesh;
        const Transform& place = part.GetTransform();
        const int base = CountOf(vertices);
        for (const Vector3 vertex : mesh.Vertices()) {
            vertices.push_back(root.InverseTransformPoint(place.TransformPoint(vertex) - root.Position()));
        }
        for (const Vector3 normal : mesh.Normals()) {
            normals.push_back(root.InverseTransformDirection(place.TransformDirection(normal)));
        }
        normals.resize(vertices.size());
        for (const int index : mesh.Triangles()) indices.push_back(base + index);

        const Ref<Material> material = part.SharedMaterial();
        if (!material || material->Name() != ColoredMaterial) return;
        colors.resize(base, Color::Black);
        for (const Color color : GetOrCreateMeshColors(mesh, false)) colors.push_back(color);
    }
};

}  // namespace

Mesh& GetMergedMesh(std::span<const Ref<MeshRenderer>> meshFilters, const Transform& root) {
    MergedArrays merged;
    for (const Ref<MeshRenderer>& part : meshFilters) merged.Add(*part, root);

    Mesh& mesh = Assets::Create<Mesh>(root.Owner());
    mesh.SetVertices(merged.vertices);
    mesh.SetNormals(merged.normals);
    mesh.SetTriangles(merged.indices);
    if (!merged.colors.empty()) {
        merged.colors.resize(merged.vertices.size(), Color::Black);
        mesh.SetColors(merged.colors);
    }
    mesh.RecalculateBounds();
    return mesh;
}

Mesh& GetCombinedMesh(const SceneObject& object) {
    return GetMergedMesh(object.GetComponentsInChildren<MeshRenderer>(), object.GetTransform());
}

}  // namespace MeshExt

void rendererExt::Simplify(Renderer& renderer, bool disableShadows) {
    if (!disableShadows) return;
    renderer.shadowCasting = ShadowCasting::Off;
    renderer.receiveShadows = false;
}

std::unique_ptr<ComputeBuffer> computeExt::SetBuffers(ComputeShader& compute, std::string_view name, int length,
                                                      int stride, int a, int b, int c, int d, int e, int f,
                                                      ComputeBuffer::Kind type) {
    auto buffer = std::make_unique<ComputeBuffer>(length, stride, type);
    for (const int kernel : {a, b, c, d, e, f}) {
        if (kernel != NoKernel) compute.SetBuffer(kernel, PropertyId(name), *buffer);
    }
    return buffer;
}
