/*
 * Draw renders one camera's view into the shared picture: it collects the running renderers with
 * their bounds, updates the shadows for the first camera, uploads the view, then draws solid
 * things, the sky and transparent things. Begin must come first, as it sets the picture's size and
 * the part in use. The bounds are computed once for each camera and serve both the shadow map and
 * the culling in Gather. WarmUp goes through the same materials and variants ahead of time.
 */
#include "engine/render/passes/ScenePass.h"

#include "engine/render/Environment.h"
#include "engine/render/Material.h"
#include "engine/render/gl/Program.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

/// What `Output` in common.glsl multiplies colours by.
constexpr float ColorScale = 0.5f;

void Clear(const Camera& camera, bool isFirst) {
    // The picture stores scaled colours, so the clear colour needs the same factor as the shaders'
    // output.
    const Color color = camera.backgroundColor * ColorScale;
    glClearColor(color.r, color.g, color.b, 1);
    // glClear leaves depth untouched while depth writes are off, and an earlier draw may have
    // turned them off.
    glDepthMask(GL_TRUE);
    // The first camera clears colour even if set to clear depth only, or the previous contents of
    // the picture would show through.
    glClear(isFirst || camera.clear != Camera::Clear::Depth ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT
                                                            : GL_DEPTH_BUFFER_BIT);
}

bool Sees(const Camera& camera, int layer, ShadowCasting casting) {
    return casting != ShadowCasting::ShadowsOnly && camera.cullingMask.Contains(layer);
}

/// Every vertex lands on the same point.
void DrawNothing(const Material& material, unsigned variant) {
    // Created on the first call, by which time GL has to be ready.
    static const gl::StreamBuffer nowhere;
    nowhere.Fill(GL_ARRAY_BUFFER, std::array<gl::PlacementRows, 1>{});
    const Mesh& quad = Mesh::Of(Mesh::Shape::Quad);
    if (gl::UseMaterial(material, variant)) quad.Buffers().Draw(quad.GetSubMesh(0), nowhere, 0, 1);
}

}  // namespace

void ScenePass::Begin(Vector2Int fullSize, Vector2Int usedSize) {
    picture.Resize(fullSize);
    viewport = usedSize;
}

void ScenePass::BindPicture() const {
    picture.Bind();
    glViewport(0, 0, viewport.x, viewport.y);
}

void ScenePass::Draw(const Camera& camera, bool isFirst) {
    renderers.clear();
    for (Renderer* renderer : Renderer::Running()) {
        // If WorldBounds throws, push_back is not reached, so the renderer is missing from both
        // shadows and picture.
        World::Guarded(renderer, [&] { renderers.push_back({renderer, renderer->WorldBounds()}); });
    }

    const Atmosphere& atmosphere = Environment::Current();
    const Light* sun = FindSun();
    ViewUniforms view = ViewUniforms::Of(camera, atmosphere, sun);
    // For later cameras shadowDistance stays at the zero that ViewUniforms::Of left, which means
    // no shadows.
    if (isFirst && sun && sun->shadows != Light::Shadows::None) {
        shadows.Update(camera, renderers, atmosphere.shadowDistance, view);
    }
    // Has to follow the shadow update, which uploads the sun's view in place of this one and binds
    // its own framebuffers.
    view.Upload();

    BindPicture();
    Clear(camera, isFirst);
    Gather(camera);
    list.DrawOpaque();
    if (camera.clear == Camera::Clear::Sky && atmosphere.sky && gl::UseMaterial(*atmosphere.sky)) gl::DrawFullscreen();
    // Transparent things blend with what is already there, so the sky must be drawn before them.
    list.DrawTransparent();
}

void ScenePass::Gather(const Camera& camera) {
    const Frustum frustum = camera.GetFrustum();
    list.Begin(camera.GetTransform().Position());
    for (const auto& [renderer, bounds] : renderers) {
        if (!Sees(camera, renderer->Owner().Layer(), renderer->shadowCasting)) continue;
        if (frustum.Intersects(bounds)) list.Add(*renderer, bounds, camera);
    }
    for (const Graphics::QueuedDraw& draw : Graphics::Queued()) {
        if (Sees(camera, draw.options.layer, draw.options.shadowCasting) && frustum.Intersects(draw.bounds))
            list.Add(draw);
    }
    // The camera's flag culls nothing here; it only asks for solid things nearest first, so that
    // the depth test can reject more of what lies behind them.
    list.Finish(camera.useOcclusionCulling);
}

void ScenePass::WarmUp(std::span<const Ref<Camera>> cameras, bool all) {
    ViewUniforms{}.Upload();
    BindPicture();
    if (all) {
        for (const Ref<Material>& material : Material::All()) DrawNothing(*material, Shader::Plain);
        // The plain variants were covered by the loop above, so only skinned and shadow variants
        // are left.
        for (const Ref<Renderer>& renderer : SceneObject::FindComponents<Renderer>(true)) WarmUp(*renderer, false);
        return;
    }
    if (const Ref<Material> sky = Environment::Current().sky) DrawNothing(*sky, Shader::Plain);
    for (Renderer* renderer : Renderer::Running()) {
        World::Guarded(renderer, [&] {
            const Bounds bounds = renderer->WorldBounds();
            // The same test as in Gather, so what is warmed is what those cameras would draw now.
            const auto sees = [&](const Ref<Camera>& camera) {
                return Sees(*camera, renderer->Owner().Layer(), renderer->shadowCasting) &&
                       camera->GetFrustum().Intersects(bounds);
            };
            if (std::ranges::any_of(cameras, sees)) WarmUp(*renderer, true);
        });
    }
}

void ScenePass::WarmUp(const Renderer& renderer, bool plain) {
    const bool skinned = !renderer.SkinMatrices().empty();
    const unsigned variant = skinned ? Shader::Skinned : Shader::Plain;
    // Runs at least once, so a renderer with an empty material list still warms what MaterialOf(0)
    // returns.
    for (int i = 0; i < std::max(CountOf(renderer.materials), 1); ++i) {
        const Material& material = renderer.MaterialOf(i);
        if (skinned || plain) DrawNothing(material, variant);
        if (renderer.shadowCasting == ShadowCasting::Off) continue;
        // Transparent materials cast no shadow, as ShadowMap draws only the opaque part of its
        // list.
        if (material.RenderQueue() < RenderState::TransparentQueue) {
            gl::UseMaterial(material, variant | Shader::ShadowPass);
        }
    }
}

}  // namespace engine
