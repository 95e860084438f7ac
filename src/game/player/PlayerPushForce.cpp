/*
 * Works out a push on a position, which GetForce returns as the sum over nearby props and the
 * nearest wall. Setup matches scene meshes to recipes, and PlaceProps turns the matches into
 * `pushys`, whose order must agree with the indices `cells` hands out. Each query activates the
 * cells around the asked position, and the gizmos draw from the cells left active. Positions and
 * sizes are fixed when props are placed, while whether a prop or wall is active is asked at each
 * query.
 */
#include "game/player/PlayerPushForce.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/render/Gizmos.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/player/ButterflyZone.h"

using namespace engine;

namespace {

/// A prop's push is at its strongest from this far inside its radius.
constexpr float PropSoftness = 10;
/// Above a prop's top and below its centre the push fades over this height.
constexpr float FadeHeight = 2;
// A height up to this counts as none: Push then leaves out the vertical fade.
constexpr float NoHeight = 0.01f;
// Exponents put on a closeness between 0 and 1.5. They make the push rise sharply near the source:
// for a prop 1.5 becomes about 25.6, 1 stays 1 and 0.5 drops to about 0.004.
constexpr float PropSteepness = 8, WallSteepness = 12;

// Loaded at first use and kept. While loading fails the span is empty and the next call tries
// again.
std::span<const PlayerPushForce::PushObject> Receipes() {
    static Ref<PushRecipes> _receipes;
    if (!_receipes) _receipes = Resources::Load<PushRecipes>("PushReceipes");
    if (!_receipes) return {};
    return _receipes->pushObjects;
}

/// 1.5 at no distance, and nothing from one and a half times `reach`.
float Closeness(float distanceSquared, float reach) {
    // Two falloffs are added, the wider one at half weight. With a reach of 10, a distance of 5
    // gives 0.75 + 0.44 = 1.19, and a distance of 10 gives 0 + 0.28.
    const auto within = [&](float radius) { return Math::Max(1 - Math::Ratio(distanceSquared, radius * radius), 0); };
    return reach == 0 ? 0 : within(reach) + within(1.5f * reach) / 2;
}

/// From the nearest point of the transform's unit cube to `pos`.
Vector3 OffsetFromCube(const Transform& cube, Vector3 pos) {
    constexpr Bounds UnitCube = Bounds::Around({}, Vector3::One);
    const Vector3 local = cube.InverseTransformPoint(pos);
    return cube.LocalToWorld().TransformVector(local - UnitCube.ClosestPoint(local));
}

}  // namespace

PlayerPushForce::PushObject::PushObject(Mesh& model) : mesh(model) {}

void PlayerPushForce::PushObject::Describe(TypeBuilder<PushObject>& type) {
    type.Field("mesh", &PushObject::mesh);
    type.Field("center", &PushObject::center);
    type.Field("radius", &PushObject::radius);
    type.Field("height", &PushObject::height);
}

// The height runs from the recipe's centre to the top of the mesh: a top at 7 and a centre at 2
// give 5.
void PlayerPushForce::PushObject::Measure(bool force) {
    if (force || height < NoHeight) height = mesh->GetBounds().max.y - center.y;
}

void PushRecipes::Describe(TypeBuilder<PushRecipes>& type) { type.Field("pushObjects", &PushRecipes::pushObjects); }

Vector3 PlayerPushForce::FoundPushy::Pos() const { return trans->TransformPoint(At(Receipes(), receipt).center); }

// Sizes follow the prop's own local y scale: a recipe radius of 10 at scale 2 becomes 20.
// EditorRefresh repeats this product for the radius, so the two must stay alike.
PlayerPushForce::Pushy PlayerPushForce::FoundPushy::CreatePushy() const {
    const PushObject& recipe = At(Receipes(), receipt);
    const float scale = trans->LocalScale().y;
    return {trans, trans->Owner(), Pos(), recipe.height * scale, recipe.radius * scale, receipt};
}

// Distance is taken on the ground plane. A radius of 30 gives full strength up to 20 from the
// centre, a weight of 0.28 at 30 and nothing from 35.
Vector3 PlayerPushForce::Pushy::Push(Vector3 pos) const {
    const Vector3 offset = pos - Pos;
    const float beyond = Math::Max(Length(XZ(offset)) - Math::Max(radius - PropSoftness, 0), 0);
    float weight = Closeness(Math::Square(beyond), PropSoftness);
    if (weight == 0) return {};

    // Between the centre and the top the factor is 1. One unit above the top it is 0.5, which the
    // exponent below shrinks to about 0.004 of the full push.
    if (height > NoHeight) weight *= Math::SmoothStep(1 - Math::Max(-offset.y, offset.y - height) / FadeHeight);
    return Normalized(Horizontal(offset)) * std::pow(weight, PropSteepness);
}

void PlayerPushForce::Describe(TypeBuilder<PlayerPushForce>& type) {
    type.Field("force", &PlayerPushForce::force);
    type.Field("wallRadius", &PlayerPushForce::wallRadius);
    type.Field("wallForce", &PlayerPushForce::wallForce);
    type.Field("debug", &PlayerPushForce::debug);
}

Vector3 PlayerPushForce::GetForce(Vector3 pos) {
    return Inst ? Inst->PropsPush(pos) + Inst->WallsPush(pos) : Vector3{};
}

// Heights and positions stay as they were placed. A prop may have gone since then, hence the check
// of its transform.
void PlayerPushForce::EditorRefresh() {
    if (!Inst) return;
    for (Pushy& pushy : Inst->pushys) {
        if (pushy.trans) pushy.radius = pushy.trans->LocalScale().y * At(Receipes(), pushy.recipe).radius;
    }
}

// Enabling again only places the known props anew, at their present positions, without searching
// for new props or walls. If no prop is known, the whole setup runs.
void PlayerPushForce::OnEnable() {
    Inst = this;
    if (foundPushys.empty()) Setup();
    else PlaceProps();
}

void PlayerPushForce::OnFrame() {
    if (Application::IsDevBuild() && Input::GetKeyDown(KeyCode::Alpha3)) debug = !debug;
}

void PlayerPushForce::OnDrawGizmos() {
    if (!debug) return;
    for (const int index : cells.Active()) {
        const Pushy& pushy = pushys[index];
        Gizmos::SetColor(Color::Cyan);
        Gizmos::DrawRay(pushy.Pos, Vector3::Up * pushy.height);
        Gizmos::SetColor(Color::Red);
        for (float angle = 0; angle < 360; angle += 60) {
            const Vector3 spoke = Vector3{Math::SinDeg(angle), 0, Math::CosDeg(angle)} * pushy.radius;
            Gizmos::DrawRay(pushy.Pos + Vector3::Up * pushy.height, spoke);
            Gizmos::DrawRay(pushy.Pos + Vector3::Up * (pushy.height / 2), spoke);
        }
    }
}

void PlayerPushForce::Setup() {
    const float start = Time::Real();
    FindProps();
    // An empty result is only logged; the walls are still collected and go on pushing.
    if (foundPushys.empty()) Log::Info("Something went wrong with PlayerPushForce Setup!");
    PlaceProps();
    FindWalls();
    Log::Info("Sorted {1} PushObjects and {2} Boxes for {0} Seconds", Time::Real() - start, foundPushys.size(),
              boxes.size());
}

void PlayerPushForce::FindProps() {
    const auto receipeObjects = Receipes();
    foundPushys.clear();
    for (const Ref<MeshRenderer>& renderer : SceneObject::FindComponents<MeshRenderer>(true)) {
        if (!renderer->mesh) continue;
        // The first match wins, so a recipe for "TreeBig" must stand before one for "Tree", which
        // would otherwise take its meshes too.
        const auto recipe = std::ranges::find_if(receipeObjects, [&](const PushObject& kind) {
            return kind.mesh && renderer->mesh->Name().find(kind.mesh->Name()) != std::string::npos;
        });
        if (recipe == receipeObjects.end()) continue;
        foundPushys.push_back({renderer->GetTransform(), static_cast<int>(recipe - receipeObjects.begin())});
    }
}

void PlayerPushForce::FindWalls() {
    const int wallLayer = Layers::FromName("Wall Colliders");
    boxes = SceneObject::FindComponents<BoxCollider>(true);
    // A butterfly zone is on that layer too, but must not hold the swarm off.
    std::erase_if(boxes, [&](const Ref<BoxCollider>& box) {
        return box->Owner().Layer() != wallLayer || box->GetComponent<ButterflyZone>();
    });
}

void PlayerPushForce::PlaceProps() {
    // Must come first, since sorting and CreatePushy both read through the transform.
    std::erase_if(foundPushys, [](const FoundPushy& found) { return !found.trans; });
    // Sorting reorders `foundPushys` itself, so `pushys` has to be rebuilt from it afterwards for
    // the cells' indices to fit.
    cells.Sort(foundPushys, [](const FoundPushy& found) { return found.Pos(); });
    pushys.clear();
    for (const FoundPushy& found : foundPushys) pushys.push_back(found.CreatePushy());
}

Vector3 PlayerPushForce::PropsPush(Vector3 pos) {
    Vector3 sum;
    for (const int index : cells.ActivateAround(pos)) {
        if (pushys[index].Active()) sum += pushys[index].Push(pos);
    }
    return sum * force;
}

/// Only the nearest wall pushes.
Vector3 PlayerPushForce::WallsPush(Vector3 pos) const {
    float best = 0;
    Vector3 away;
    for (const Ref<BoxCollider>& box : boxes) {
        if (!box || !box->Owner().IsActive()) continue;
        const Vector3 offset = OffsetFromCube(box->GetTransform(), pos);
        const float closeness = Closeness(LengthSquared(offset), wallRadius);
        // Starting from 0, this also passes over walls out of range; of two equally near walls the
        // earlier one stays.
        if (closeness <= best) continue;
        best = closeness;
        away = offset;
    }
    // Unlike a prop's push, this keeps the vertical part of the offset, so a wall below pushes
    // upwards.
    return Normalized(away) * (std::pow(best, WallSteepness) * wallForce);
}
