#include "harness/Sightline.h"

#include <algorithm>

#include "engine/physics/Physics.h"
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

/// Where the segment from `a` to `b` crosses the triangle, as a share of the way; from either side.
std::optional<float> Crossing(Vector3 a, Vector3 b, Vector3 p, Vector3 q, Vector3 r) {
    constexpr float Parallel = 1e-9f;
    const Vector3 way = b - a, edge1 = q - p, edge2 = r - p;
    const Vector3 h = Cross(way, edge2);
    const float det = Dot(edge1, h);
    if (std::abs(det) < Parallel) return std::nullopt;
    const Vector3 s = a - p;
    const float u = Dot(s, h) / det;
    if (u < 0 || u > 1) return std::nullopt;
    const Vector3 k = Cross(s, edge1);
    const float v = Dot(way, k) / det;
    if (v < 0 || u + v > 1) return std::nullopt;
    const float t = Dot(edge2, k) / det;
    return t > 0 && t < 1 ? std::optional(t) : std::nullopt;
}

}  // namespace

/// The triangles of a mesh sorted into upright columns of its own space, so that a line meets few of them.
class Sightline::Columns {
public:
    explicit Columns(const Mesh& mesh) : version(mesh.Version()), bounds(mesh.GetBounds()) {
        constexpr int MostAcross = 48;
        const Vector3 size = bounds.Size();
        cell = std::max({size.x, size.z, 1e-3f}) / MostAcross;
        across = {CellOf(bounds.max.x, bounds.min.x) + 1, CellOf(bounds.max.z, bounds.min.z) + 1};
        cells.resize(static_cast<std::size_t>(across[0] * across[1]));

        vertices = mesh.Vertices();
        const std::vector<int>& indices = mesh.Triangles();
        for (std::size_t first = 0; first + 2 < indices.size(); first += 3) {
            Bounds around = Bounds::Empty();
            for (std::size_t corner = 0; corner < 3; ++corner) around.Encapsulate(vertices.at(indices[first + corner]));
            ForCells(around, [&](std::vector<int>& triangles) {
                triangles.insert(triangles.end(), {indices[first], indices[first + 1], indices[first + 2]});
            });
        }
    }

    bool IsOf(const Mesh& mesh) const { return mesh.Version() == version; }

    bool Crosses(Vector3 a, Vector3 b) {
        Bounds around = Bounds::Empty();
        around.Encapsulate(a), around.Encapsulate(b);
        if (!around.Intersects(bounds)) return false;
        bool crossed = false;
        ForCells(around, [&](const std::vector<int>& triangles) {
            for (std::size_t i = 0; !crossed && i < triangles.size(); i += 3) {
                crossed = Crossing(a, b, vertices[triangles[i]], vertices[triangles[i + 1]], vertices[triangles[i + 2]])
                              .has_value();
            }
        });
        return crossed;
    }

private:
    int CellOf(float at, float from) const { return static_cast<int>((at - from) / cell); }

    template <class Visit> void ForCells(const Bounds& around, Visit&& visit) {
        const auto clamp = [&](float at, float from, int count) { return std::clamp(CellOf(at, from), 0, count - 1); };
        const int x0 = clamp(around.min.x, bounds.min.x, across[0]), x1 = clamp(around.max.x, bounds.min.x, across[0]);
        const int z0 = clamp(around.min.z, bounds.min.z, across[1]), z1 = clamp(around.max.z, bounds.min.z, across[1]);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) visit(cells[static_cast<std::size_t>(z * across[0] + x)]);
        }
    }

    std::uint32_t version;
    Bounds bounds;
    float cell = 1;
    std::array<int, 2> across{};
    std::vector<Vector3> vertices;
    std::vector<std::vector<int>> cells;  ///< Corner indices, three to a triangle.
};

Sightline::Sightline() : posed(std::make_unique<Mesh>()) {}
Sightline::~Sightline() = default;

bool Sightline::MeshCrosses(const Renderer& renderer, Vector3 from, Vector3 to) {
    const Mesh* mesh = nullptr;
    Matrix4 toWorld = renderer.MeshToWorld();
    if (const auto* plain = dynamic_cast<const MeshRenderer*>(&renderer)) {
        mesh = plain->mesh.Get();
    } else if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&renderer); skinned && skinned->mesh) {
        skinned->BakeMesh(*posed);
        mesh = posed.get();
        toWorld = skinned->GetTransform().LocalToWorld();
    }
    if (!mesh || mesh->Triangles().empty()) return false;

    // A posed skin is never the same twice, so it is not kept.
    std::unique_ptr<Columns> once;
    Columns* columns = nullptr;
    if (mesh == posed.get()) {
        columns = (once = std::make_unique<Columns>(*mesh)).get();
    } else {
        std::unique_ptr<Columns>& kept = columnsOfMesh[mesh->InstanceId()];
        if (!kept || !kept->IsOf(*mesh)) kept = std::make_unique<Columns>(*mesh);
        columns = kept.get();
    }
    const Matrix4 toMesh = Inverse(toWorld);
    return columns->Crosses(toMesh.TransformPoint(from), toMesh.TransformPoint(to));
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

    Bounds line = Bounds::Empty();
    line.Encapsulate(eye), line.Encapsulate(middle);
    for (const Renderer* renderer : Renderer::Running()) {
        if (renderer->shadowCasting == ShadowCasting::ShadowsOnly ||
            renderer->MaterialOf(0).RenderQueue() >= RenderState::TransparentQueue ||
            isHers(renderer->GetTransform()) || !renderer->WorldBounds().Intersects(line) ||
            !MeshCrosses(*renderer, eye, middle)) {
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
