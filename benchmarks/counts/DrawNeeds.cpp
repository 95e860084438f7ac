/*
 * Sets the draws and triangles that a frame gives the driver against those that its visible things
 * would need if each were drawn by itself. Draw starts the driver's count and runs the frame,
 * while a hook in the scene adds up the needs after each camera and ends the count at the GUI. The
 * first camera to finish also adds the effects and shadows. The picture's shares are kept as the
 * worst of the counted frames, the shadows as sums over them.
 */
#include "counts/DrawNeeds.h"

#include <algorithm>
#include <array>

#include "engine/render/Compute.h"
#include "engine/render/Environment.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/PostProcess.h"
#include "engine/render/Renderer.h"
#include "engine/render/passes/ViewUniforms.h"
#include "engine/scene/SceneObject.h"

using namespace engine;

namespace bench::counts {
namespace {

constexpr int BloomLevels = 4;
/// A pass over the whole picture is one triangle.
constexpr DrawCount OnePass{1, 1};

// Passes the engine's callbacks on to the owner, which must outlive it. Stopping at the GUI leaves
// the GUI's own draws out of the count.
struct CountingHook : Component {
    DrawsAgainstNeeds* owner = nullptr;

    void OnAfterRender(Camera& camera) { owner->AddView(camera); }
    void OnGui() { owner->StopCounting(); }
};

// A need of zero counts as one, so 5 draws where none were needed give 5 rather than a division by
// zero.
double Share(std::int64_t given, std::int64_t needed) {
    return static_cast<double>(given) / static_cast<double>(std::max<std::int64_t>(needed, 1));
}

bool IsDrawable(const Mesh& mesh) { return !mesh.Triangles().empty() && mesh.IndicesAreValid(); }
bool IsSolid(const Material& material) { return material.RenderQueue() < RenderState::TransparentQueue; }

/// One draw of each part of the renderer's mesh, of all of them or only of the solid ones.
void AddRenderer(DrawCount& into, Renderer& renderer, const Camera& camera, bool solidOnly) {
    const Mesh* mesh = nullptr;
    try {
        mesh = renderer.MeshToDraw(camera);
    } catch (const std::exception&) {
        // The renderer has logged it, and needs nothing drawn.
    }
    if (!mesh || !IsDrawable(*mesh)) return;
    for (int part = 0; part < mesh->SubMeshCount(); ++part) {
        const int indices = mesh->GetSubMesh(part).indexCount;
        if (indices > 0 && (!solidOnly || IsSolid(renderer.MaterialOf(part)))) into += {1, indices / 3};
    }
}

/// One draw of the part that the game queued for each instance it asked for.
void AddQueued(DrawCount& into, const Graphics::QueuedDraw& draw, bool solidOnly) {
    if (!draw.mesh || !draw.material || !IsDrawable(*draw.mesh)) return;
    if (draw.options.subMesh >= draw.mesh->SubMeshCount() || (solidOnly && !IsSolid(*draw.material))) return;
    int instances = 1;
    // An indirect draw has its instance count in the second of the buffer's five integers, so the
    // buffer must be read to know it.
    if (draw.indirect) {
        if (!draw.arguments) return;
        std::array<int, 5> arguments{};
        draw.arguments->GetData(arguments);
        instances = arguments[1];
    }
    const int triangles = draw.mesh->GetSubMesh(draw.options.subMesh).indexCount / 3;
    // Widened before the product, which could overflow an int. 1,000 instances of a quad's two
    // triangles add 1,000 draws and 2,000 triangles.
    into += {instances, static_cast<std::int64_t>(triangles) * instances};
}

/// The final pass, after bloom's levels if the camera's effects have it.
DrawCount EffectPasses(const Camera& camera) {
    const Ref<PostProcessLayer> layer = camera.GetComponent<PostProcessLayer>();
    const Ref<PostProcessVolume> volume = camera.GetComponent<PostProcessVolume>();
    const bool hasEffects = layer && layer->IsEnabled() && volume && volume->IsEnabled() && volume->profile;
    const std::optional<Bloom> bloom = hasEffects ? volume->profile->bloom : std::nullopt;
    // Four levels take 7 passes, or 6 in fast mode, so with the final pass the result is 8 or 7,
    // and 1 without bloom.
    const int passes = 1 + (bloom && bloom->enabled ? 2 * BloomLevels - (bloom->fastMode ? 2 : 1) : 0);
    return {passes, passes};
}

}  // namespace

Shares Shares::Of(const DrawCount& given, const DrawCount& needed) {
    return {Share(given.draws, needed.draws), Share(given.triangles, needed.triangles)};
}

void DrawsAgainstNeeds::Draw(const std::function<void()>& drawFrame, bool counts) {
    if (!hook) {
        CountingHook& made = SceneObject::Create("Draw Counter").AddComponent<CountingHook>();
        made.owner = this;
        hook = made;
    }
    picture = shadows = {};
    hasFirstCamera = false;
    isCounting = true;
    DriverDraws::Start();
    drawFrame();
    // Ends the count for a frame in which OnGui did not run. After OnGui the flag is already down,
    // and the count taken there stays.
    StopCounting();
    if (!counts) return;
    const Shares frame = Shares::Of(given.picture, picture);
    // The two maxima are separate and may come from different frames: shares of 1.2 and 0.9, then
    // 1.0 and 1.1, leave 1.2 and 1.1.
    most = {std::max(most.draws, frame.draws), std::max(most.triangles, frame.triangles)};
    shadowsGiven += given.shadows;
    shadowsNeeded += shadows;
}

void DrawsAgainstNeeds::Clear() {
    most = {};
    shadowsGiven = shadowsNeeded = {};
}

void DrawsAgainstNeeds::StopCounting() {
    if (std::exchange(isCounting, false)) given = DriverDraws::Stop();
}

void DrawsAgainstNeeds::AddView(const Camera& camera) {
    if (!isCounting) return;
    const Frustum frustum = camera.GetFrustum();
    const auto sees = [&](int layer, ShadowCasting casting, const Bounds& bounds) {
        return casting != ShadowCasting::ShadowsOnly && camera.cullingMask.Contains(layer) &&
               frustum.Intersects(bounds);
    };
    for (Renderer* renderer : Renderer::Running()) {
        if (sees(renderer->Owner().Layer(), renderer->shadowCasting, renderer->WorldBounds()))
            AddRenderer(picture, *renderer, camera, false);
    }
    for (const Graphics::QueuedDraw& draw : Graphics::Queued()) {
        if (sees(draw.options.layer, draw.options.shadowCasting, draw.bounds)) AddQueued(picture, draw, false);
    }
    if (camera.clear == Camera::Clear::Sky && Environment::Current().sky) picture += OnePass;

    // Cameras finish in the order they draw, and the first gives the picture its shadows and effects.
    if (std::exchange(hasFirstCamera, true)) return;
    picture += EffectPasses(camera);
    AddShadows(camera);
}

void DrawsAgainstNeeds::AddShadows(const Camera& camera) {
    const Light* sun = FindSun();
    if (!sun || sun->shadows == Light::Shadows::None) return;
    const float reach = Environment::Current().shadowDistance;
    const Transform& eye = camera.GetTransform();
    const Frustum frustum = camera.GetFrustum();
    // The distance to this plane is the reach less the depth in front of the eye: with a reach of
    // 100, a point 30 ahead gives 70 and one 130 ahead gives -30.
    const Plane withinReach{-eye.Forward(), Dot(eye.Forward(), eye.Position()) + reach};
    const Vector3 fall = sun->GetTransform().Forward() * reach;
    // A caster out of view still counts if its shadow may fall into view, so the test takes one
    // box around its bounds and the same bounds moved by the whole reach along the sunlight.
    // Casters that only cast shadows count here, though not in the picture.
    const auto fallsInView = [&](int layer, ShadowCasting casting, const Bounds& caster) {
        if (casting == ShadowCasting::Off || !camera.cullingMask.Contains(layer)) return false;
        Bounds swept = caster;
        swept.Encapsulate(Bounds{caster.min + fall, caster.max + fall});
        // Adding the extents along the normal gives the value at the box's least deep corner: with
        // a reach of 100, a centre 104 ahead and extents of 5 give -4 + 5 = 1, which is within
        // reach.
        const float nearest = withinReach.DistanceTo(swept.Center()) + Dot(Abs(withinReach.normal), swept.Extents());
        return nearest >= 0 && frustum.Intersects(swept);
    };
    for (Renderer* renderer : Renderer::Running()) {
        if (fallsInView(renderer->Owner().Layer(), renderer->shadowCasting, renderer->WorldBounds()))
            AddRenderer(shadows, *renderer, camera, true);
    }
    for (const Graphics::QueuedDraw& draw : Graphics::Queued()) {
        if (fallsInView(draw.options.layer, draw.options.shadowCasting, draw.bounds)) AddQueued(shadows, draw, true);
    }
}

}  // namespace bench::counts
