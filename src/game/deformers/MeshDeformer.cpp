/*
 * Simulates a damped spring for each vertex and writes the result to the renderer's mesh every
 * frame. Pushes only change velocities; StepSprings turns these into movement in the next frame.
 * Three arrays of equal length, set up in OnStart, hold the rest shape, the present shape and the
 * velocities.
 */
#include "game/deformers/MeshDeformer.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

using namespace engine;

namespace {

constexpr int ProddedVertex = 6;
constexpr float ProdDelay = 0.1f, ProdForce = 1;

}  // namespace

void MeshDeformer::Describe(TypeBuilder<MeshDeformer>& type) {
    type.Requires<MeshRenderer>();
    type.Field("force", &MeshDeformer::force);
    type.Field("forceOffset", &MeshDeformer::forceOffset);
    type.Field("springForce", &MeshDeformer::springForce);
    type.Field("damping", &MeshDeformer::damping);
    type.Method("AddDeformingForce", &MeshDeformer::AddDeformingForce);
    type.Method("RandomDeforming", &MeshDeformer::RandomDeforming);
    type.Method("HandleInput", &MeshDeformer::HandleInput);
}

void MeshDeformer::OnStart() {
    deformingMesh = GetComponent<MeshRenderer>()->MeshInstance();
    displacedVertices = originalVertices = deformingMesh->Vertices();
    vertexVelocities.assign(originalVertices.size(), {});
}

void MeshDeformer::OnFrame() {
    // Read first, since both the springs and the pushes below use it.
    uniformScale = GetTransform().LocalScale().x;
    StepSprings();
    deformingMesh->SetVertices(displacedVertices);
    deformingMesh->RecalculateNormals();
    pushTimes.push_back(Time::Now() + ProdDelay);
    MakeDuePushes();
}

// Velocity changes before position. With stretch 1, scale 1, the default spring and damping, and a
// frame of 0.02 s, a resting vertex gets (0 - 0.4) * 0.9 = -0.36 and moves by -0.0072. Velocities
// are in scaled units, hence the scale in the last step.
void MeshDeformer::StepSprings() {
    const float dt = Time::Delta();
    for (std::size_t i = 0; i < displacedVertices.size(); ++i) {
        const Vector3 stretch = (displacedVertices[i] - originalVertices[i]) * uniformScale;
        vertexVelocities[i] = (vertexVelocities[i] - stretch * springForce * dt) * (1 - damping * dt);
        displacedVertices[i] += vertexVelocities[i] * Math::Ratio(dt, uniformScale);
    }
}

void MeshDeformer::MakeDuePushes() {
    // The count is taken while erasing, so a long frame makes up for all the pushes that fell due
    // in it.
    for (auto due = std::erase_if(pushTimes, [](float time) { return time <= Time::Now(); }); due > 0; --due) {
        RandomDeforming();
    }
}

void MeshDeformer::AddDeformingForce(Vector3 point, float strength) {
    const Vector3 localPoint = GetTransform().InverseTransformPoint(point);
    for (std::size_t i = 0; i < displacedVertices.size(); ++i) {
        const Vector3 away = (displacedVertices[i] - localPoint) * uniformScale;
        // The 1 keeps the push finite close to the point. A strength of 10 gives 5 at distance 1
        // and 1 at distance 3, per second of pushing.
        vertexVelocities[i] += Normalized(away) * (strength / (1 + LengthSquared(away)) * Time::Delta());
    }
}

void MeshDeformer::RandomDeforming() {
    // The prodded vertex is a fixed index, so a mesh needs at least seven vertices to be pushed.
    if (CountOf(originalVertices) <= ProddedVertex) return;
    AddDeformingForce(GetTransform().TransformPoint(originalVertices[ProddedVertex]), ProdForce);
}

void MeshDeformer::HandleInput() {
    const Ray ray = Camera::Main()->ScreenPointToRay(Input::PointerPosition());
    const auto hit = Physics::Raycast(ray.origin, ray.direction);
    if (!hit) return;
    if (const auto deformer = hit->collider->GetComponent<MeshDeformer>()) {
        // Force and offset are those of this component, even when another one is hit.
        deformer->AddDeformingForce(hit->point + hit->normal * forceOffset, force);
    }
}
