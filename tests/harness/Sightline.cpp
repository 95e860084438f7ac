#include "harness/Sightline.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

#include "engine/camera/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "game/player/PlayerController.h"
#include "game/player/SwarmWarp.h"
#include "game/swarm/TovoBoid.h"

using namespace engine;

namespace {

/// Her head, her middle and her feet, in the space of her figure, whose origin is at her soles. She is ten units
/// tall, with her face at 8.4, and her boots are half a unit high.
constexpr std::array PointsOfHer{Vector3{0, 8.4f, 0}, Vector3{0, 5, 0}, Vector3{0, 0.3f, 0}};
/// She is in sight while at least this many of them are.
constexpr int PointsInSight = 2;
/// As a swarm: lines to its middle, and to this far above it and to its left and below it and to its right, as the
/// camera sees it, across the thick of its butterflies; so no one bar of a grille in front of it hides all three.
constexpr float SwarmHalfHeight = 3, SwarmHalfWidth = 3;

/// Each line stops this far short of its point, so that the ground that butterflies rest on does not hide them.
constexpr float ShortOfIt = 0.3f;

/// Closer than this, the line touches a triangle.
constexpr float TouchingSquared = 1e-6f;

/// What is drawn from the transparent queue on, after the sky, lets what lies behind it show, except a veil of light
/// that stays whole where it lies nearer the camera than she does: its threads wash out all behind them.
bool Hides(const Material& material) {
    if (material.RenderQueue() < RenderState::TransparentQueue) return true;
    const Ref<Shader> shader = material.GetShader();
    return shader && shader->Name() == "veil" && material.GetFloat("_FadeBeforeHer") == 0;
}

/// Its middle is the median of its flying butterflies, since a few straggle and some may trail under the ground. Its
/// bottom is no lower than `feet`, where it rests on the ground. `right` is the camera's, across the ground.
std::optional<std::array<Vector3, 3>> PointsOfTheSwarm(float feet, Vector3 right) {
    if (!PlayerController::isSwarm || !TovoBoid::Inst) return std::nullopt;
    std::array<std::vector<float>, 3> axes;
    for (const Swarmy& butterfly : TovoBoid::Inst->Butterflies()) {
        if (butterfly.State() != BoidState::Free) continue;
        for (int axis = 0; axis < 3; ++axis) axes[axis].push_back(butterfly.Position()[axis]);
    }
    if (axes[0].empty()) return std::nullopt;
    Vector3 middle;
    for (int axis = 0; axis < 3; ++axis) {
        const auto median = axes[axis].begin() + static_cast<std::ptrdiff_t>(axes[axis].size() / 2);
        std::ranges::nth_element(axes[axis], median);
        middle[axis] = *median;
    }
    const Vector3 aside = right * SwarmHalfWidth;
    return std::array{middle + Vector3{0, SwarmHalfHeight, 0} - aside, middle,
                      Vector3{middle.x, std::max(middle.y - SwarmHalfHeight, feet), middle.z} + aside};
}

/// Where the lines end, for her figure, whose origin is at her soles, seen by `camera`.
std::array<Vector3, 3> PointsOf(const Transform& figure, const Camera& camera) {
    std::array<Vector3, 3> points;
    std::ranges::transform(PointsOfHer, points.begin(), [&](Vector3 point) { return figure.TransformPoint(point); });
    const Vector3 right = Normalized(Horizontal(camera.GetTransform().Right()));
    return PointsOfTheSwarm(points.back().y, right).value_or(points);
}

/// Whether the camera follows her, as its own virtual camera makes it do, and not a shot that the level places
/// elsewhere. Of the virtual cameras that run, the last places it.
bool FollowsHer(const Camera& camera) {
    const std::vector<Ref<VirtualCamera>> shots = SceneObject::FindComponents<VirtualCamera>();
    const auto placing = std::find_if(shots.rbegin(), shots.rend(),
                                      [](const Ref<VirtualCamera>& shot) { return shot->IsActiveAndEnabled(); });
    return placing == shots.rend() || &(*placing)->Owner() == &camera.Owner();
}

}  // namespace

Sightline::Sightline() = default;
Sightline::~Sightline() = default;

void Sightline::GatherDrawn(const Transform& her, const Transform& body, const Bounds& region) {
    const Camera& camera = *Camera::Main();
    const auto wanted = [&](const Renderer& renderer, const Bounds& bounds) {
        return bounds.Intersects(region) && !renderer.GetTransform().IsChildOf(her) &&
               !renderer.GetTransform().IsChildOf(body);
    };
    drawn.clear();
    meshes.ForEach(wanted, [&](const DrawnMeshes::Drawn& mesh) {
        if (!camera.cullingMask.Contains(mesh.layer) || !Hides(mesh.material) || !mesh.bounds.Intersects(region))
            return;
        drawn.push_back({DrawnMeshes::ShapeOf(mesh.mesh, mesh.meshToWorld), mesh.bounds,
                         mesh.renderer ? mesh.renderer->Owner().Path() : "a copy of " + mesh.mesh.Name()});
    });
}

bool Sightline::Crosses(const Drawn& thing, const physics::Segment& line) {
    triangles.clear();
    thing.shape.AppendTriangles(line.GetBounds(), triangles);
    return std::ranges::any_of(triangles, [&](const physics::Triangle& triangle) {
        return physics::Nearest(line, triangle).DistanceSquared() < TouchingSquared;
    });
}

std::optional<std::string> Sightline::Hider(const Camera& camera, Vector3 point) {
    // Only what lies beyond the near plane is drawn.
    const float depth = camera.WorldToViewportPoint(point).z;
    if (depth <= camera.nearClip) return "the camera's near plane";
    const Vector3 eye = camera.GetTransform().Position();
    const physics::Segment line{Lerp(eye, point, camera.nearClip / depth),
                                Lerp(point, eye, ShortOfIt / Distance(eye, point))};
    const Bounds around = line.GetBounds();
    for (const Drawn& thing : drawn) {
        if (!thing.bounds.Intersects(around) || !Crosses(thing, line)) continue;
        return thing.name;
    }
    return std::nullopt;
}

void Sightline::Moment(std::string what) { pendingMoments.push_back(std::move(what)); }

void Sightline::Look(float seconds) {
    const Ref<PlayerController> player = SceneObject::FindComponent<PlayerController>();
    const Ref<Camera> camera = Camera::Main();
    // In a pipe, or while the level shows something else, she is meant to be out of sight.
    if (!player || !camera || player->GetTransform().ChildCount() == 0 || SwarmWarp::Warping) return;

    // Her body is her first child, but leaves her for a moment when the swarm turns back into her, so it is kept.
    // (The camera's own targets are stand-ins that the look-ahead moves out in front of her.) Her figure hangs from it.
    const Transform& her = player->GetTransform();
    if (!body || (!body->IsChildOf(her) && body->Parent())) body = her.Child(0);
    if (body->ChildCount() == 0 || !FollowsHer(*camera)) return;
    const std::array<Vector3, 3> points = PointsOf(body->Child(0), *camera);

    const Vector3 eye = camera->GetTransform().Position();
    Bounds region{eye, eye};
    for (Vector3 point : points) region.Encapsulate(point);
    GatherDrawn(her, *body, region);

    std::optional<std::string> hider;
    int inSight = 0;
    for (Vector3 point : points) {
        std::optional<std::string> hiding = Hider(*camera, point);
        if (!hiding) ++inSight;
        else if (!hider) hider = std::move(hiding);
    }
    drawn.clear();

    ++frames;
    const bool seen = inSight >= PointsInSight;
    const Vector3 at = body->Child(0).Position();
    for (const std::string& moment : pendingMoments) {
        if (!seen)
            missedMoments.push_back(
                fmt::format("{}, at ({:.1f}, {:.1f}, {:.1f}), hidden by {}", moment, at.x, at.y, at.z, *hider));
    }
    moments += CountOf(std::exchange(pendingMoments, {}));
    if (seen) {
        hiddenFor = 0;
        return;
    }
    ++hiders[*hider];
    ++hiddenFrames;
    hiddenFor += seconds;
    longestHidden = std::max(longestHidden, hiddenFor);
}
