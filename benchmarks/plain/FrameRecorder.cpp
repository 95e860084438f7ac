/*
 * Turns what the cameras drew into plain lists of draws, matrices and uniforms, by going through
 * the same scene again. The first camera empties the record, sets sizes and effects and adds the
 * shadows; then each camera adds its view. Every list is built in one order: Gather sets the point
 * that distances are measured from, Add collects items, and Merge sorts and joins them into draws.
 * The sun's square, the static casters' signature and the area that differs from the cache carry
 * over from frame to frame.
 */
#include "plain/FrameRecorder.h"

#include <algorithm>
#include <chrono>

#include "engine/platform/Screen.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/PostProcess.h"
#include "engine/render/Rendering.h"
#include "engine/scene/SceneObject.h"
#include "harness/Allocations.h"

using namespace engine;

namespace bench::plain {
namespace {

// As the renderer lays out the sun's square, in shares of the shadow distance, and its map.
constexpr int MapSize = 2048;
constexpr float HalfWidth = 0.75f, HalfDepth = 2, MaxStray = 0.15f, LongestMovingShadow = 0.5f;
// The bloom's levels: four on the way down, and three or two back up.
constexpr int BloomLevels = 4;

/// The storage blocks that the game's instanced shaders read. Each of their records begins with a position.
const PropertyId RecordBlocks[] = {"Particles", "Positions", "Flashes"};
const PropertyId RimId("_RimStrength"), ColorId("_Color"), IntensityId("_Intensity"), SoftnessId("_Softness");

// Writes the upper three rows and drops the fourth, so list sizes are divided by three to count
// matrices. A move by (5, 6, 7) ends up in the w of the three rows.
void Rows(std::vector<Vector4>& into, const Matrix4& matrix) {
    const auto& [x, y, z, w] = matrix.columns;
    into.insert(into.end(), {{x.x, y.x, z.x, w.x}, {x.y, y.y, z.y, w.y}, {x.z, y.z, z.z, w.z}});
}

// The sign of the determinant: a scale of (-1, 1, 1) gives -1 and is mirrored, (-1, -1, 1) gives 1
// and is not. Mirroring reverses the winding of triangles.
bool IsMirrored(const Matrix4& matrix) {
    return Dot(Cross(XYZ(matrix.columns[0]), XYZ(matrix.columns[1])), XYZ(matrix.columns[2])) < 0;
}

bool IsDrawable(const Mesh& mesh) { return !mesh.Triangles().empty() && mesh.IndicesAreValid(); }

const Light* FindSun() {
    const Light* sun = nullptr;
    for (const Ref<Light>& light : Light::Running()) {
        if (light->kind == Light::Kind::Directional && (!sun || light->intensity > sun->intensity)) sun = light.Get();
    }
    return sun;
}

/// The first running camera of the lowest depth, which the renderer draws first.
const Camera* FirstCamera() {
    const Camera* first = nullptr;
    for (const Ref<Camera>& camera : Camera::Running()) {
        if (!first || camera->depth < first->depth) first = camera.Get();
    }
    return first;
}

template <class T> const T* IfEnabled(const Ref<T>& component) {
    return component && component->IsEnabled() ? component.Get() : nullptr;
}

template <class Effect>
bool IsOn(const PostProcessProfile* profile, std::optional<Effect> PostProcessProfile::*member) {
    return profile && profile->*member && (profile->*member)->enabled;
}

Vector4 Rgb(Color color, float w = 0) { return {color.r, color.g, color.b, w}; }

/// The eight point lights that light most of the view, as the renderer ranks them.
void ChooseLights(ViewBlock& block, const Frustum& frustum) {
    std::vector<std::pair<float, const Light*>> ranked;
    for (const Ref<Light>& light : Light::Running()) {
        if (light->kind != Light::Kind::Point || light->range <= 0) continue;
        const Vector3 position = light->GetTransform().Position();
        const bool seen = std::ranges::none_of(
            frustum.planes, [&](const Plane& plane) { return plane.DistanceTo(position) < -light->range; });
        // A light of intensity 2 and range 10 ranks 2 at the eye, and 2 * 100 / (100 + 100) = 1
        // from 10 away.
        const float reach = Math::Square(light->range);
        if (seen)
            ranked.push_back(
                {light->intensity * reach / (reach + DistanceSquared(XYZ(block.eye), position)), light.Get()});
    }
    std::ranges::sort(ranked, std::greater{}, &std::pair<float, const Light*>::first);
    for (std::size_t i = 0; i < std::min(ranked.size(), block.lightPlaces.size()); ++i) {
        const Light& light = *ranked[i].second;
        block.lightPlaces[i] = WithW(light.GetTransform().Position(), 1 / Math::Square(light.range));
        block.lightColors[i] = Rgb(light.color * light.intensity);
    }
}

// Clip -1, 0 and 1 give texels 0, 1024 and 2048; anything outside is clamped to the map's edge.
int ToTexel(float clip) { return Math::FloorToInt((Math::Clamp(clip, -1, 1) + 1) / 2 * MapSize); }

}  // namespace

// The sizes and the remaining flags stay, as Begin sets them each time. The sun's matrix may stay
// from an earlier frame and counts only with hasShadows.
void FrameRecord::Clear() {
    staticCasters.clear();
    movingCasters.clear();
    views.clear();
    placements.clear();
    bones.clear();
    hasShadows = redrawsStatic = bloom = false;
    restored = {};
    draws = triangles = 0;
}

void FrameRecorder::Record(const Camera& camera) {
    // Cameras hear of every frame, also of those that are not drawn.
    if (!Graphics::CanDrawNow()) return;
    const auto began = std::chrono::steady_clock::now();
    allocations += AllocationsIn([&] {
        const bool isFirst = &camera == FirstCamera();
        // The first camera must be heard before the others, since Begin also empties the views.
        if (isFirst) Begin(camera);
        RecordView(camera, isFirst);
    });
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

void FrameRecorder::Begin(const Camera& camera) {
    frame.Clear();
    frame.window = frame.picture = {Screen::Width(), Screen::Height()};
    const Vector2 used = Screen::Size() * (camera.allowDynamicResolution ? Rendering::BufferScale() : 1);
    frame.used = {Math::CeilToInt(used.x), Math::CeilToInt(used.y)};

    if (const Light* sun = FindSun(); sun && sun->shadows != Light::Shadows::None) {
        RecordShadows(camera, -sun->GetTransform().Forward(), Environment::Current().shadowDistance);
    }

    const PostProcessLayer* layer = IfEnabled(camera.GetComponent<PostProcessLayer>());
    const PostProcessVolume* volume = layer ? IfEnabled(camera.GetComponent<PostProcessVolume>()) : nullptr;
    const PostProcessProfile* profile = volume ? volume->profile.Get() : nullptr;
    frame.bloom = IsOn(profile, &PostProcessProfile::bloom);
    frame.fastBloom = frame.bloom && profile->bloom->fastMode;
    frame.antialias = layer && layer->antialiasing != PostProcessLayer::Antialiasing::None;
    frame.fineAntialias = frame.antialias && !layer->fastAntialiasing;
    frame.aberration = IsOn(profile, &PostProcessProfile::chromaticAberration);
    const BrightnessContrastGamma* tones = IfEnabled(camera.GetComponent<BrightnessContrastGamma>());
    // A gamma of 1 changes nothing and counts as off. The floor of 0.1 prevents a division by
    // zero.
    frame.gamma = tones && 1 / Math::Max(tones->gamma, 0.1f) != 1;
    // Bloom adds 2 * 4 - 1 = 7 draws, or 6 in fast mode; the last 1 is the final pass.
    frame.draws += (frame.bloom ? 2 * BloomLevels - (frame.fastBloom ? 2 : 1) : 0) + 1;
}

void FrameRecorder::RecordShadows(const Camera& camera, Vector3 sunDirection, float distance) {
    // Follow may move the square, so it must run before the square's frustum is taken.
    const bool hasMoved = Follow(camera, sunDirection, distance);
    const Frustum covered = Frustum::Of(square.worldToClip), seen = camera.GetFrustum();
    std::vector<std::pair<Renderer*, Bounds>> staticCasters, movingCasters;
    std::uint64_t signature = 0;
    for (Renderer* renderer : Renderer::Running()) {
        const Bounds bounds = renderer->WorldBounds();
        if (renderer->shadowCasting == ShadowCasting::Off || !covered.Intersects(bounds)) continue;
        if (!camera.cullingMask.Contains(renderer->Owner().Layer())) continue;
        const std::uint64_t own = renderer->ShadowSignature();
        (own == 0 ? movingCasters : staticCasters).emplace_back(renderer, bounds);
        // A sum does not depend on the order of the renderers. Moving casters add zero, so they
        // cause no redraw of the static ones.
        signature += own * renderer->MaterialOf(0).RenderQueue();
    }
    frame.hasShadows = true;
    frame.sunClip = square.worldToClip;

    // The exchange stands first so that the new signature is stored even when the square has
    // moved; otherwise the next frame would redraw needlessly.
    frame.redrawsStatic = std::exchange(cachedSignature, signature) != signature || hasMoved;
    if (frame.redrawsStatic) {
        Gather(square.center);
        for (const auto& [renderer, bounds] : staticCasters) Add(*renderer, bounds, camera);
        Merge(frame.staticCasters, nullptr, false);
        // After a redraw the whole map is out of date, so the area is all of clip space and every
        // texel is copied back below.
        differsFromCache = {-Vector3::One, Vector3::One};
    }

    // Each frame copies back what the last one's moving casters covered, and notes what this one's cover.
    const Bounds area = std::exchange(differsFromCache, Bounds::Empty());
    if (!area.IsEmpty()) {
        // Clip space is 2 wide over 2048 texels, so 8 / 2048 is a margin of 4 texels on each side.
        constexpr float Margin = 8.0f / MapSize;
        frame.restored = {ToTexel(area.min.x - Margin), ToTexel(area.min.y - Margin), ToTexel(area.max.x + Margin),
                          ToTexel(area.max.y + Margin)};
    }
    const Vector3 fall = square.sunDirection * (-LongestMovingShadow * square.distance);
    // Tells whether a caster's shadow may be seen and, if so, adds the caster to the area that the
    // next frame copies back. Its unswept bounds are enough there, as the sweep runs along the
    // light and covers no further texels.
    const auto shadowShows = [&](const Bounds& caster) {
        Bounds swept = caster;
        swept.Encapsulate(Bounds{caster.min + fall, caster.max + fall});
        if (!seen.Intersects(swept)) return false;
        differsFromCache.Encapsulate(caster.Transformed(square.worldToClip));
        return true;
    };
    Gather(square.center);
    for (const auto& [renderer, bounds] : movingCasters) {
        if (shadowShows(bounds)) Add(*renderer, bounds, camera);
    }
    for (const Graphics::QueuedDraw& draw : Graphics::Queued()) {
        if (draw.options.shadowCasting == ShadowCasting::Off || !camera.cullingMask.Contains(draw.options.layer))
            continue;
        // The square is tested first, because shadowShows also widens the area to copy back and
        // should do so only for casters within the map.
        if (covered.Intersects(draw.bounds) && shadowShows(draw.bounds)) Add(draw);
    }
    Merge(frame.movingCasters, nullptr, false);
}

// Returns whether the square was moved. It stays while distance and sun are exactly the same and
// the centre has strayed little, so that static shadows can be reused; a sun that turns every
// frame redraws them every frame.
bool FrameRecorder::Follow(const Camera& camera, Vector3 sunDirection, float distance) {
    const Transform& eyeTransform = camera.GetTransform();
    const Vector3 center = eyeTransform.Position() + eyeTransform.Forward() * (distance / 2);
    if (distance == square.distance && sunDirection == square.sunDirection &&
        Distance(center, square.center) <= MaxStray * distance) {
        return false;
    }
    const Quaternion toSunSpace = Inverse(Quaternion::LookRotation(-sunDirection));
    const float texel = 2 * HalfWidth * distance / MapSize, width = HalfWidth * distance, depth = HalfDepth * distance;
    // Rounding to whole texels across the light keeps the map's grid in place in the world when
    // the square moves, so the edges of still shadows do not crawl. At a distance of 100 a texel
    // is 150 / 2048, about 0.073.
    const Vector3 inTexels = toSunSpace * center / texel;
    const Vector3 origin = Vector3{std::round(inTexels.x), std::round(inTexels.y), inTexels.z} * texel;
    const Matrix4 projection = Matrix4::Orthographic(-width, width, -width, width, -depth, depth);
    square = {sunDirection, center, distance, projection * Matrix4::Compose(-origin, toSunSpace)};
    return true;
}

void FrameRecorder::RecordView(const Camera& camera, bool isFirst) {
    const Atmosphere& atmosphere = Environment::Current();
    const Transform& eyeTransform = camera.GetTransform();
    RecordedView& view = frame.views.emplace_back();
    ViewBlock& block = view.block;
    const float slope = std::tan(camera.fieldOfView / 2 * Math::DegToRad);
    const Light* sun = FindSun();
    // The shadow matrix halves clip space and shifts it by a half, so -1 to 1 becomes 0 to 1. Only
    // the first camera gets a shadow distance. Fog from 20 to 70 thickens by 1 / 50 = 0.02.
    block = {
        .worldToClip = camera.Projection() * camera.WorldToView(),
        .worldToShadow = Matrix4::Compose(Vector3::One / 2, {}, Vector3::One / 2) * frame.sunClip,
        .eye = WithW(eyeTransform.Position(), isFirst && frame.hasShadows ? atmosphere.shadowDistance : 0),
        .sunDirection = WithW(sun ? -sun->GetTransform().Forward() : Vector3::Up, atmosphere.fogStart),
        .sunColor = Rgb(sun ? sun->color * sun->intensity : Color::Black,
                        Math::Max(Math::Ratio(1, atmosphere.fogEnd - atmosphere.fogStart), 0)),
        .fogColor = Rgb(atmosphere.fogColor),
        .ambientSky = Rgb(atmosphere.ambientSky),
        .ambientGround = Rgb(atmosphere.ambientGround),
        .right = WithW(eyeTransform.Right() * (slope * camera.Aspect()), 0),
        .up = WithW(eyeTransform.Up() * slope, 0),
        .forward = WithW(eyeTransform.Forward(), 0),
    };
    const Frustum frustum = camera.GetFrustum();
    // Ranks lights by their distance to the block's eye, so the block must be filled before this.
    ChooseLights(block, frustum);
    view.clearsColor = isFirst || camera.clear != Camera::Clear::Depth;
    view.drawsSky = camera.clear == Camera::Clear::Sky && atmosphere.sky;
    frame.draws += view.drawsSky;

    const auto sees = [&](int layer, ShadowCasting casting) {
        return casting != ShadowCasting::ShadowsOnly && camera.cullingMask.Contains(layer);
    };
    Gather(eyeTransform.Position());
    for (Renderer* renderer : Renderer::Running()) {
        if (!sees(renderer->Owner().Layer(), renderer->shadowCasting)) continue;
        if (const Bounds bounds = renderer->WorldBounds(); frustum.Intersects(bounds)) Add(*renderer, bounds, camera);
    }
    for (const Graphics::QueuedDraw& draw : Graphics::Queued()) {
        if (sees(draw.options.layer, draw.options.shadowCasting) && frustum.Intersects(draw.bounds)) Add(draw);
    }
    Merge(view.opaque, &view.transparent, camera.useOcclusionCulling);
}

void FrameRecorder::Gather(Vector3 from) {
    eye = from;
    items.clear();
}

void FrameRecorder::Add(Renderer& renderer, const Bounds& bounds, const Camera& camera) {
    const Mesh* mesh = nullptr;
    try {
        mesh = renderer.MeshToDraw(camera);
    } catch (const std::exception&) {
        // The renderer has logged it, and draws nothing either.
    }
    if (!mesh) return;
    const std::span<const Matrix4> skin =
        mesh->Weights().empty() ? std::span<const Matrix4>{} : renderer.SkinMatrices();
    Item item{.draw = {.mesh = *mesh, .firstBone = CountOf(frame.bones) / 3, .boneCount = CountOf(skin)},
              .meshToWorld = renderer.MeshToWorld()};
    for (const Matrix4& bone : skin) Rows(frame.bones, bone);
    // A skinned renderer is drawn by itself.
    const std::uint64_t own = skin.empty() ? 0 : static_cast<std::uint64_t>(renderer.InstanceId()) << 40;
    for (int subMesh = 0; subMesh < mesh->SubMeshCount(); ++subMesh) {
        if (mesh->GetSubMesh(subMesh).indexCount == 0) continue;
        item.draw.subMesh = subMesh;
        // The low byte holds the sub-mesh from bit 2 and shadow receiving in bit 1; AddItem puts
        // mirroring in bit 0. Sub-mesh 3 with shadows gives 12 + 2 = 14.
        item.kind = own ^ (static_cast<std::uint64_t>(subMesh << 2 | renderer.receiveShadows << 1) & 0xFF);
        AddItem(item, renderer.MaterialOf(subMesh), bounds);
    }
}

void FrameRecorder::Add(const Graphics::QueuedDraw& draw) {
    if (!draw.mesh || !draw.material || (draw.indirect && !draw.arguments)) return;
    if (draw.options.subMesh >= draw.mesh->SubMeshCount()) return;
    Item item{.draw = {.mesh = draw.mesh, .subMesh = draw.options.subMesh}, .meshToWorld = draw.meshToWorld};
    item.kind = static_cast<std::uint64_t>(draw.options.subMesh << 2 | draw.options.receiveShadows << 1) & 0xFF;
    if (draw.indirect) {
        // Its arguments are written by the game each frame, so reading them waits for nothing.
        std::array<int, 5> arguments{};
        draw.arguments->GetData(arguments);
        // The second argument of an indirect indexed draw is its instance count: {36, 200, 0, 0,
        // 0} draws 200 instances of 36 indices.
        item.draw.count = arguments[1];
        for (const PropertyId& block : RecordBlocks) {
            if (const Ref<ComputeBuffer> records = draw.material->GetBuffer(block)) {
                item.draw.records = records;
                item.draw.recordFloats = records->Stride() / 4;
            }
        }
        if (!item.draw.records) return;
        item.draw.shading = Shading::Placed;
        item.kind ^= static_cast<std::uint64_t>(draw.arguments->InstanceId()) << 40;
    }
    AddItem(item, *draw.material, draw.bounds);
}

// Takes the item by value: Add passes the same one for each sub-mesh, and what is mixed into its
// kind here must not pile up.
void FrameRecorder::AddItem(Item item, const Material& material, const Bounds& bounds) {
    const float distance = Distance(eye, bounds.Center());
    // A NaN has no place in an order and would break the sort in Merge.
    if (!std::isfinite(distance)) return;
    item.queue = material.RenderQueue();
    // Transparent things sort by negative distance, so the far ones come first: -10 before -4.
    // Solid things are measured to the far side of their bounds: 10 away with extents of length 2
    // gives 12.
    item.distance = item.queue >= RenderState::TransparentQueue ? -distance : distance + Length(bounds.Extents());
    item.draw.mirrored = IsMirrored(item.meshToWorld);
    item.kind ^= static_cast<std::uint64_t>(material.InstanceId()) << 36 ^
                 static_cast<std::uint64_t>(item.draw.mesh->InstanceId()) << 8 ^ item.draw.mirrored;
    item.draw.state = material.State();
    if (item.draw.shading != Shading::Placed) {
        item.draw.shading = material.GetShader()->Defaults().HasProperty(RimId) ? Shading::Lit : Shading::Flat;
    }
    item.draw.tint = material.GetColor(ColorId);
    if (item.draw.shading != Shading::Lit && material.HasProperty(IntensityId)) {
        item.draw.tint = item.draw.tint * material.GetFloat(IntensityId);
    }
    item.draw.softness = material.GetFloat(SoftnessId);
    items.push_back(std::move(item));
}

// Joins sorted neighbours of the same kind and queue into one instanced draw and appends their
// matrices in that order, so each draw's placements lie side by side. Without a transparent list,
// as for shadows, transparent items are dropped.
void FrameRecorder::Merge(std::vector<RecordedDraw>& opaque, std::vector<RecordedDraw>* transparent,
                          bool nearestFirst) {
    // In the renderer's order: by queue, solid things grouped by what they are and transparent ones back to front.
    std::vector<int> order(items.size());
    for (int i = 0; i < CountOf(order); ++i) order[i] = i;
    const auto key = [&](int i) {
        const Item& item = items[i];
        const bool isTransparent = item.queue >= RenderState::TransparentQueue;
        // A transparent item's kind counts as 0, or it would outrank the distance. The index
        // breaks ties in favour of what was added first.
        return std::tuple(item.queue, isTransparent ? 0 : item.kind, item.distance, i);
    };
    std::ranges::sort(order, {}, key);

    struct Rank {
        int queue;
        float distance;
        int first;
    };
    std::vector<std::pair<Rank, RecordedDraw>> solid;
    const Item* last = nullptr;
    for (const int index : order) {
        const Item& item = items[index];
        const bool isTransparent = item.queue >= RenderState::TransparentQueue;
        if (isTransparent && !transparent) continue;
        std::vector<RecordedDraw>* into = isTransparent ? transparent : nullptr;
        // Three crates of one mesh and material become one draw with a count of 3. Placed draws
        // stay apart, as each already has its count from its arguments.
        const bool joins =
            last && last->kind == item.kind && last->queue == item.queue && item.draw.shading != Shading::Placed;
        if (!joins) {
            RecordedDraw draw = item.draw;
            draw.firstPlacement = CountOf(frame.placements) / 3;
            if (draw.shading != Shading::Placed) draw.count = 0;
            if (into) into->push_back(std::move(draw));
            else solid.push_back({{item.queue, item.distance, CountOf(frame.placements)}, std::move(draw)});
        }
        RecordedDraw& draw = into ? into->back() : solid.back().second;
        if (draw.shading != Shading::Placed) ++draw.count;
        Rows(frame.placements, item.meshToWorld);
        last = &item;
    }
    if (nearestFirst) {
        // Only the draws move, not their matrices, which firstPlacement still finds. A draw's
        // distance is that of its first item, the nearest of its kind.
        std::ranges::stable_sort(solid, {}, [](const auto& entry) {
            return std::tuple(entry.first.queue, entry.first.distance, entry.first.first);
        });
    }
    for (auto& [rank, draw] : solid) opaque.push_back(std::move(draw));
    // Counts the whole list, so the list must be empty when Merge is called or its draws would
    // count twice.
    for (const RecordedDraw& draw : opaque) Count(draw);
    if (transparent) {
        for (const RecordedDraw& draw : *transparent) Count(draw);
    }
}

void FrameRecorder::Count(const RecordedDraw& draw) {
    if (!draw.mesh || !IsDrawable(*draw.mesh)) return;
    ++frame.draws;
    // A joined draw counts once, but with the triangles of all its instances: 36 indices and a
    // count of 3 make 36. Indirect draws add none.
    if (draw.shading != Shading::Placed)
        frame.triangles += draw.mesh->GetSubMesh(draw.subMesh).indexCount / 3 * draw.count;
}

}  // namespace bench::plain
