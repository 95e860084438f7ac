#include "harness/Sightline.h"

#include <algorithm>

#include "engine/physics/Physics.h"
#include "engine/physics/Shape.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "game/player/PlayerController.h"
#include "game/player/SwarmWarp.h"

using namespace engine;

namespace {

/// Her body object stands this far above her middle, where the camera should find her.
constexpr float BodyAboveMiddle = 3;

/// What hides her: what a ray hits, but for triggers, her own layers and the markers and curtains nobody sees.
LayerMask Solid() {
    return ~LayerMask::Named({"Ignore Raycast", "UI", "Player", "Butterfly", "FloatGridCollider", "Marker"});
}

/// The walls that only keep her on the ground, which nothing draws: nothing on them, above or below them.
bool Unseen(const Collider& collider) {
    static const int wallLayer = Layers::FromName("Wall Colliders");
    const SceneObject& object = collider.Owner();
    const Ref<Transform> parent = object.GetTransform().Parent();
    return object.Layer() == wallLayer && !object.GetComponentInChildren<Renderer>() &&
           !(parent && parent->Owner().GetComponent<Renderer>());
}

/// Closer than this, the line touches a triangle.
constexpr float TouchingSquared = 1e-6f;

}  // namespace

Sightline::Sightline() : posed(std::make_unique<Mesh>()) {}
Sightline::~Sightline() = default;

bool Sightline::MeshCrosses(const Renderer& renderer, const physics::Segment& line) {
    const Mesh* mesh = nullptr;
    if (const auto* plain = dynamic_cast<const MeshRenderer*>(&renderer)) {
        mesh = plain->mesh.Get();
    } else if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&renderer); skinned && skinned->mesh) {
        // Posed in the space of its transform, as a plain mesh is.
        skinned->BakeMesh(*posed);
        mesh = posed.get();
    }
    if (!mesh) return false;

    const Transform& at = renderer.GetTransform();
    const physics::Shape shape = physics::Shape::OfMesh(*mesh, false, at.Position(), at.Rotation(), at.WorldScale());
    triangles.clear();
    shape.AppendTriangles(line.GetBounds(), triangles);
    return std::ranges::any_of(triangles, [&](const physics::Triangle& triangle) {
        return physics::Nearest(line, triangle).DistanceSquared() < TouchingSquared;
    });
}

std::string Sightline::Hider(const Transform& her, const Transform& body, Vector3 eye) {
    const Vector3 middle = body.Position() - Vector3{0, BodyAboveMiddle, 0};
    const auto isHers = [&](const Transform& transform) {
        return transform.IsChildOf(her) || transform.IsChildOf(body);
    };

    std::vector<RaycastHit> hits;
    Physics::RaycastAll(eye, middle - eye, hits, Distance(eye, middle), Solid(), Physics::Triggers::Ignore);
    for (const RaycastHit& hit : hits) {
        if (!isHers(hit.collider->GetTransform()) && !Unseen(*hit.collider)) return hit.collider->Owner().Path();
    }

    const physics::Segment line{eye, middle};
    for (const Renderer* renderer : Renderer::Running()) {
        if (renderer->shadowCasting == ShadowCasting::ShadowsOnly ||
            renderer->MaterialOf(0).RenderQueue() >= RenderState::TransparentQueue ||
            isHers(renderer->GetTransform()) || !renderer->WorldBounds().Intersects(line.GetBounds()) ||
            !MeshCrosses(*renderer, line)) {
            continue;
        }
        return renderer->Owner().Path();
    }
    return {};
}

void Sightline::Look(float seconds) {
    const Ref<PlayerController> player = SceneObject::FindComponent<PlayerController>();
    const Ref<Camera> camera = Camera::Main();
    // In a pipe she is meant to be out of sight.
    if (!player || !camera || player->GetTransform().ChildCount() == 0 || SwarmWarp::Warping) return;

    // Her body is her first child, but leaves her for a moment when the swarm turns back into her, so it is kept.
    // (The camera's own targets are stand-ins that the look-ahead moves out in front of her.)
    const Transform& her = player->GetTransform();
    if (!body || (!body->IsChildOf(her) && body->Parent())) body = her.Child(0);
    const std::string hider = Hider(her, *body, camera->GetTransform().Position());
    ++frames;
    if (hider.empty()) {
        hiddenFor = 0;
        return;
    }
    ++hiders[hider];
    ++hiddenFrames;
    hiddenFor += seconds;
    longestHidden = std::max(longestHidden, hiddenFor);
}
