/*
 * Holds two small scene helpers: one turns its object towards the camera after rendering, the
 * other outlines or fills the colliders on its object as gizmos.
 */
#include "game/scenery/props/PropHelpers.h"

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Gizmos.h"
#include "engine/render/Mesh.h"

using namespace engine;

void FaceCamera::OnStart() {
    // Looked up once, so a later change of main camera is not followed.
    playerCamera = Camera::Main()->GetTransform();
    initialRotation = GetTransform().Up();
}

void FaceCamera::OnAfterRender(Camera&) {
    // The target takes the object's own height, which keeps it upright: for a camera at (3, 5, 4)
    // and an object at height 1 it looks at (3, 1, 4).
    if (playerCamera) GetTransform().LookAt(FromXZ(XZ(playerCamera->Position()), GetTransform().Position().y));
}

void DrawColliders::Describe(TypeBuilder<DrawColliders>& type) {
    type.Field("color", &DrawColliders::color);
    type.Field("drawWires", &DrawColliders::drawWires);
    type.Field("drawSolids", &DrawColliders::drawSolids);
}

void DrawColliders::OnDrawGizmos() {
    // Needed for capsules too, since their loop tests neither flag.
    if (!drawWires && !drawSolids) return;
    const auto sphereColliders = Owner().GetComponents<SphereCollider>();
    const auto boxColliders = Owner().GetComponents<BoxCollider>();
    const auto meshColliders = Owner().GetComponents<MeshCollider>();
    const auto capsuleColliders = Owner().GetComponents<CapsuleCollider>();

    Gizmos::SetColor(color);
    // Centres and sizes are in the object's own space, and this matrix carries them into the
    // world.
    Gizmos::SetMatrix(GetTransform().LocalToWorld());
    for (const auto& sphere : sphereColliders) {
        if (drawSolids) Gizmos::DrawSphere(sphere->Center(), sphere->Radius());
        if (drawWires) Gizmos::DrawWireSphere(sphere->Center(), sphere->Radius());
    }
    for (const auto& box : boxColliders) {
        if (drawSolids) Gizmos::DrawCube(box->Center(), box->Size());
        if (drawWires) Gizmos::DrawWireCube(box->Center(), box->Size());
    }
    for (const auto& collider : meshColliders) {
        if (drawSolids) Gizmos::DrawMesh(*collider->SharedMesh());
        if (drawWires) Gizmos::DrawWireMesh(*collider->SharedMesh());
    }
    for (const auto& capsule : capsuleColliders) {
        // The ends lie half the height above and below the centre, along the object's own up axis.
        const Vector3 half = Vector3::Up * capsule->Height() / 2;
        Gizmos::DrawWireCapsule(capsule->Center() + half, capsule->Center() - half, capsule->Radius());
    }
    // Resets the matrix so that gizmos drawn later are not placed relative to this object.
    Gizmos::SetMatrix({});
}
