#pragma once

#include "engine/render/Compute.h"
#include "engine/render/Renderer.h"

namespace MeshExt {

/// One new mesh out of several, which lives as long as `root`.
///
/// Beware that the root's position is taken off twice, so a root away from
/// the origin offsets the result. Parts whose material is named "MainMat" keep their colours; if there is such a
/// part, all the other vertices are opaque black.
engine::Mesh& GetMergedMesh(std::span<const engine::Ref<engine::MeshRenderer>> meshFilters,
                            const engine::Transform& root);
/// The same for every mesh on the object and below it.
engine::Mesh& GetCombinedMesh(const engine::SceneObject& object);

}  // namespace MeshExt

namespace rendererExt {

/// Switches off what a plain renderer can do without. Ours have no probes or motion vectors, and skins always
/// follow their bones, which leaves the shadows.
void Simplify(engine::Renderer& renderer, bool disableShadows);

}  // namespace rendererExt

namespace computeExt {

inline constexpr int NoKernel = -1;

/// Makes a buffer and binds it under `name` to each of the kernels.
std::unique_ptr<engine::ComputeBuffer> SetBuffers(
    engine::ComputeShader& compute, std::string_view name, int length, int stride, int a, int b = NoKernel,
    int c = NoKernel, int d = NoKernel, int e = NoKernel, int f = NoKernel,
    engine::ComputeBuffer::Kind type = engine::ComputeBuffer::Kind::Structured);

}  // namespace computeExt
