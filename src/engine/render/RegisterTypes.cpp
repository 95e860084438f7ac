/*
 * Makes the render types known to the registry and ties file extensions to the code that fills the
 * matching assets. Each loader receives a base Asset with the file's contents and casts it to the
 * type named beside its extension.
 */
#include "engine/render/RegisterTypes.h"

#include "engine/render/Camera.h"
#include "engine/render/Compute.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialFloat.h"
#include "engine/render/Mesh.h"
#include "engine/render/Model.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcess.h"
#include "engine/render/Renderer.h"
#include "engine/render/Ribbons.h"
#include "engine/render/Texture.h"
#include "engine/types/TypeRegistry.h"

namespace engine {
namespace {

// The cast is unchecked, so it holds only because the same Program is given as the extension's
// type and as the cast's target.
template <class Program> void AddSourceLoader(std::string_view extension) {
    Assets::AddLoader(extension, TypeOf<Program>(),
                      [](Asset& asset, std::string text) { static_cast<Program&>(asset).SetSource(text); });
}

}  // namespace

void RegisterRenderTypes(TypeRegistry& registry) {
    registry.Add<Mesh, Model, Texture, Shader, ComputeShader, Material, PostProcessProfile>();
    registry.Add<Renderer, MeshRenderer, SkinnedMeshRenderer, Camera, Light, Environment, MaterialFloat>();
    registry.Add<ParticleSystem, LineRenderer, TrailRenderer>();
    registry.Add<PostProcessVolume, PostProcessLayer, BrightnessContrastGamma>();
    // The string carries binary data here, so it may contain zero bytes and must be handled by its
    // length.
    Assets::AddLoader(".glb", TypeOf<Model>(),
                      [](Asset& asset, std::string bytes) { static_cast<Model&>(asset).Load(bytes); });
    AddSourceLoader<Shader>(".glsl");
    AddSourceLoader<ComputeShader>(".compute");
}

}  // namespace engine
