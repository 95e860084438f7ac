/*
 * Update first lets Follow place the square, then sorts the casters inside it into static and
 * moving ones. Static casters are redrawn into the cache only if the square moved or their
 * combined signature changed. The map is then repaired from the cache where it differs, and moving
 * casters are drawn on top, noting the area they touch for the next repair. These steps depend on
 * each other's results and must keep their order.
 */
#include "engine/render/passes/ShadowMap.h"

#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

constexpr int MapSize = 2048;

// As shares of the shadow distance.
constexpr float HalfWidth = 0.75f;
// Reaches far along the sun's direction, so that casters well outside the square's centre still
// count: a distance of 100 covers 200 units either way.
constexpr float HalfDepth = 2;
constexpr float MaxStray = 0.15f;
constexpr float LongestMovingShadow = 0.5f;

// The side of one texel in world units: a distance of 100 gives 150 / 2048, about 0.073.
float TexelSize(float distance) { return 2 * HalfWidth * distance / MapSize; }

// Maps clip space to texels, so -1 gives 0, 0.5 gives 1536 and 1 gives 2048. Clamping keeps areas
// that reach past the map within it.
int ToTexel(float clip) { return Math::FloorToInt((Math::Clamp(clip, -1, 1) + 1) / 2 * MapSize); }

}  // namespace

ShadowMap::ShadowMap() { Allocate(1); }

void ShadowMap::Allocate(int size) {
    if (map.Size().x == size) return;
    cache.Resize({size, size});
    map.Resize({size, size});
    // Only the map is sampled by shaders; the cache serves just as a source for copies. The
    // comparison mode makes a lookup return the result of a depth test instead of the depth.
    gl::BindTexture(gl::ShadowUnit, map.DepthTexture());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
}

void ShadowMap::Update(const Camera& camera, std::span<const PlacedRenderer> renderers, float distance,
                       ViewUniforms& view) {
    Allocate(MapSize);
    const bool hasMoved = Follow(view, distance);
    const std::uint64_t signature = SortCasters(camera, renderers);

    ViewUniforms fromSun = view;
    fromSun.worldToClip = placement.worldToClip;
    fromSun.Upload();
    // The exchange has to stay on the left. After hasMoved, a true result would skip it, the old
    // signature would remain, and the next frame would redraw the cache for nothing.
    if (std::exchange(cachedSignature, signature) != signature || hasMoved) DrawStaticCasters(camera);
    RestoreFromCache();
    DrawMovingCasters(camera);

    // Turns clip coordinates from -1..1 into the 0..1 of texture lookups and depth.
    view.worldToShadow = Matrix4::Compose(Vector3::One / 2, {}, Vector3::One / 2) * placement.worldToClip;
    view.shadowTexel = TexelSize(distance);
    view.shadowDistance = distance;
}

bool ShadowMap::Follow(const ViewUniforms& view, float distance) {
    const Vector3 center = view.cameraPosition + view.cameraForward * (distance / 2);
    // With a distance of 100 the centre lies 50 ahead of the camera and may stray by 15. What lies
    // straight ahead is then at most 65 from the square's centre, within its half width of 75.
    if (distance == placement.distance && view.sunDirection == placement.sunDirection &&
        Distance(center, placement.center) <= MaxStray * distance) {
        return false;
    }

    // It moves by whole texels, so that the edges of shadows stay where they were.
    const Quaternion toSunSpace = Inverse(Quaternion::LookRotation(-view.sunDirection));
    const float texel = TexelSize(distance), width = HalfWidth * distance, depth = HalfDepth * distance;
    const Vector3 inTexels = toSunSpace * center / texel;
    // Depth is not rounded, since moving along the sun's direction does not shift the texel grid.
    const Vector3 origin = Vector3{std::round(inTexels.x), std::round(inTexels.y), inTexels.z} * texel;
    const Matrix4 projection = Matrix4::Orthographic(-width, width, -width, width, -depth, depth);
    // Keeps the unrounded centre, against which later calls measure how far the view has strayed.
    placement = {view.sunDirection, center, distance, projection * Matrix4::Compose(-origin, toSunSpace)};
    return true;
}

std::uint64_t ShadowMap::SortCasters(const Camera& camera, std::span<const PlacedRenderer> renderers) {
    staticCasters.clear();
    movingCasters.clear();
    const Frustum covered = Frustum::Of(placement.worldToClip);
    std::uint64_t sum = 0;
    for (const PlacedRenderer& placed : renderers) {
        Renderer& renderer = *placed.renderer;
        if (renderer.shadowCasting == ShadowCasting::Off || !covered.Intersects(placed.bounds)) continue;
        if (!camera.cullingMask.Contains(renderer.Owner().Layer())) continue;
        // A signature of zero marks a moving caster, which therefore adds nothing to the sum and
        // never causes a redraw of the cache.
        const std::uint64_t signature = renderer.ShadowSignature();
        (signature == 0 ? movingCasters : staticCasters).push_back(placed);
        // Addition makes the sum independent of the order of the renderers, and unsigned overflow
        // merely wraps.
        sum += signature * renderer.MaterialOf(0).RenderQueue();  // What turns transparent loses its shadow.
    }
    return sum;
}

void ShadowMap::DrawStaticCasters(const Camera& camera) {
    cache.Bind();
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    list.Begin(placement.center);
    for (const PlacedRenderer& caster : staticCasters) list.Add(*caster.renderer, caster.bounds, camera);
    DrawInto(cache);
    // The whole clip square now counts as different, so the next restore copies all of the new
    // cache.
    differsFromCache = {-Vector3::One, Vector3::One};
    ++gl::statistics.staticShadowUpdates;
}

void ShadowMap::RestoreFromCache() {
    // Takes the area the last moving casters covered and empties it, ready for this frame's. If it
    // was empty, the map already equals the cache.
    const Bounds area = std::exchange(differsFromCache, Bounds::Empty());
    if (area.IsEmpty()) return;
    // Clip space is 2 wide, so this adds 4 texels on each side.
    constexpr float Margin = 8.0f / MapSize;
    const int left = ToTexel(area.min.x - Margin), bottom = ToTexel(area.min.y - Margin);
    const int right = ToTexel(area.max.x + Margin), top = ToTexel(area.max.y + Margin);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, cache.Framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, map.Framebuffer());
    // A depth blit requires equal depth formats and GL_NEAREST, so the cache and the map must be
    // declared with the same format.
    glBlitFramebuffer(left, bottom, right, top, left, bottom, right, top, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
}

bool ShadowMap::NoteIfShadowShows(const Bounds& caster, const Frustum& seen) {
    // sunDirection points toward the sun, so the shadow falls the opposite way, here by up to half
    // the shadow distance.
    const Vector3 fall = placement.sunDirection * (-LongestMovingShadow * placement.distance);
    Bounds swept = caster;
    swept.Encapsulate(Bounds{caster.min + fall, caster.max + fall});
    if (!seen.Intersects(swept)) return false;
    // The unswept bounds are enough, because in the map a shadow extends only in depth.
    differsFromCache.Encapsulate(caster.Transformed(placement.worldToClip));
    return true;
}

void ShadowMap::DrawMovingCasters(const Camera& camera) {
    const Frustum seen = camera.GetFrustum(), covered = Frustum::Of(placement.worldToClip);
    list.Begin(placement.center);
    for (const PlacedRenderer& caster : movingCasters) {
        if (NoteIfShadowShows(caster.bounds, seen)) list.Add(*caster.renderer, caster.bounds, camera);
    }
    for (const Graphics::QueuedDraw& draw : Graphics::Queued()) {
        if (draw.options.shadowCasting == ShadowCasting::Off || !camera.cullingMask.Contains(draw.options.layer))
            continue;
        // The map test comes first because NoteIfShadowShows also records the area. Renderers
        // passed that test in SortCasters already.
        if (covered.Intersects(draw.bounds) && NoteIfShadowShows(draw.bounds, seen)) list.Add(draw);
    }
    if (!list.IsEmpty()) DrawInto(map);
}

void ShadowMap::DrawInto(const gl::RenderTarget& target) {
    target.Bind();
    // The outermost texels stay clear, so that all beyond the map is lit.
    glScissor(1, 1, MapSize - 2, MapSize - 2);
    glEnable(GL_SCISSOR_TEST);
    // Pushes stored depths away from the sun, so that surfaces do not shadow themselves.
    glPolygonOffset(1.5f, 2);
    glEnable(GL_POLYGON_OFFSET_FILL);
    list.Finish(false);
    list.DrawOpaque(Shader::ShadowPass);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Left on, the scissor would also cut off later clears and blits.
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace engine
