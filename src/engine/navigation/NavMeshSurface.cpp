/*
 * Loads the scene's navigation mesh on creation in play mode and moves a crowd of agents over it.
 * A surface that gets a usable mesh becomes `current`, and Admit and Dismiss pass agents on to
 * that surface's crowd. While there is no crowd, OnFrame, Admit and Dismiss do nothing. Bake works
 * apart from all this, from the colliders in the scene.
 */
#include "engine/navigation/NavMeshSurface.h"

#include "engine/assets/Scenes.h"
#include "engine/navigation/Crowd.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/types/TypeBuilder.h"

namespace engine {
namespace {

// Terrain counts even if its owner is not static, but a trigger or a disabled collider does not.
bool ShapesTheGround(Ref<Collider> collider) {
    return collider->IsEnabled() && !collider->IsTrigger() &&
           (collider->Owner().IsStatic() || collider.As<TerrainCollider>());
}

}  // namespace

NavMeshSurface::NavMeshSurface() = default;
NavMeshSurface::~NavMeshSurface() = default;

void NavMeshSurface::Describe(TypeBuilder<NavMeshSurface>& type) {
    type.Field("size", &NavMeshSurface::size);
    type.Field("settings", &NavMeshSurface::settings);
    type.Field("navMesh", &NavMeshSurface::navMesh);
}

void NavMeshSurface::OnCreate() {
    if (!Application::IsPlaying()) return;
    const std::string baked = NavMesh::BakedPath(Scenes::ActiveName());
    // A mesh assigned to the field is used as it is, so the baked file need not exist then.
    if (!navMesh && !Assets::Exists(baked)) {
        return Log::Error("{} has no navigation mesh: {} is missing", Owner().Path(), baked);
    }
    if (!navMesh) navMesh = Assets::Load<NavMesh>(baked);
    if (!navMesh->Polygons()) {
        return Log::Error("{} has no navigation mesh: {} is empty", Owner().Path(), navMesh->SourcePath());
    }

    current = this;
    crowd = std::make_unique<Crowd>(navMesh->Polygons(), settings);
    // Admit passes over agents while there is no crowd, so those already active are collected
    // here.
    for (const Ref<NavMeshAgent> agent : SceneObject::FindComponents<NavMeshAgent>()) {
        if (agent->IsActiveAndEnabled()) crowd->Add(*agent);
    }
}

void NavMeshSurface::OnFrame() {
    if (crowd) crowd->Step(Time::Delta());
}

std::string NavMeshSurface::Bake() const {
    std::vector<Vector3> corners;
    for (const Ref<Collider> collider : SceneObject::FindComponents<Collider>()) {
        if (ShapesTheGround(collider)) collider->AppendWorldTriangles(corners);
    }
    return NavMesh::Bake(corners, Bounds::Around(GetTransform().Position(), size), settings);
}

void NavMeshSurface::Admit(NavMeshAgent& agent) {
    if (current && current->crowd) current->crowd->Add(agent);
}

void NavMeshSurface::Dismiss(const NavMeshAgent& agent) {
    if (current && current->crowd) current->crowd->Remove(agent);
}

}  // namespace engine
