/*
 * Keeps a record buffer bound to the material and asks for one indirect draw of the mesh's first
 * submesh; Draw uploads the records, then Queue writes the instance count.
 */
#include "game/swarm/InstancedDraw.h"

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

using namespace engine;

namespace {

constexpr Bounds worldBounds = Bounds::Around({}, Vector3::One * 100'000);

using Arguments = std::array<int, 5>;

}  // namespace

InstancedDraw::InstancedDraw(Mesh& drawn, Material& drawnWith, PropertyId bufferName, int capacity, int stride)
    : mesh(drawn),
      material(drawnWith),
      buffer(capacity, stride),
      argBuffer(1, sizeof(Arguments), ComputeBuffer::Kind::IndirectArguments) {
    drawnWith.SetBuffer(bufferName, buffer);
}

void InstancedDraw::Queue(int count, int layer) {
    if (count == 0) return;
    const Mesh::SubMesh part = mesh->GetSubMesh(0);
    // In the order an indirect indexed draw reads them: index count, instance count, first index,
    // base vertex, first instance.
    argBuffer.SetData(Arguments{part.indexCount, count, part.indexStart, 0, 0});
    Graphics::DrawMeshInstancedIndirect(*mesh, *material, worldBounds, argBuffer,
                                        {.layer = layer, .shadowCasting = ShadowCasting::Off, .receiveShadows = false});
}
