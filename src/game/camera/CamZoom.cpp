/*
 * Moves the main camera a share of the way toward a point near the player, with trigger zones
 * choosing the share. A zone calls the static SetZoom, which sets the values at once or starts a
 * routine on the current instance. The late frame step then smooths zoom and height a second time
 * and places the camera.
 */
#include "game/camera/CamZoom.h"

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/player/PlayerController.h"

using namespace engine;

namespace {

constexpr float FirstMoments = 0.1f;
constexpr float ZoomTime = 2.5f;
constexpr float Sharpness = 0.85f;
/// How far under the look point the camera aims to be, without extra height.
constexpr float TargetDrop = 2;

}  // namespace

void CamZoom::Describe(TypeBuilder<CamZoom>& type) {
    type.Field("zoom", &CamZoom::zoom);
    type.Method("SetZoom", &SetZoom);
}

void CamZoom::SetZoom(float zoom, float extraHeight) {
    if (!Inst) return;
    if (Inst->alive < FirstMoments) {
        // Goal and smoothed value are set together, so a player who starts inside a zone sees no
        // camera move.
        Inst->zoom = Inst->smoothZoom = zoom;
        height = Inst->smoothHeight = extraHeight;
    } else {
        Inst->StartRoutine(Inst->ZoomTo(zoom, extraHeight));
    }
}

void CamZoom::OnStart() {
    Inst = this;
    look = SceneObject::FindComponent<PlayerController>()->GetTransform().Child(0);
    cam = Camera::Main()->GetTransform();
    smoothZoom = zoom;
}

void CamZoom::OnLateFrame() {
    alive += Time::Delta();
    smoothZoom = Math::Lerp(smoothZoom, zoom, Sharpness * Time::Delta());
    smoothHeight = Math::Lerp(smoothHeight, height, Sharpness * Time::Delta());
    // An extra height of 0 aims 2 below the look point, and 3 aims 1 above it.
    const Vector3 target = look->Position() + Vector3::Up * (smoothHeight - TargetDrop);
    // A smoothed zoom of 0.25 moves a camera that is 8 away from the target by 2.
    cam->SetPosition(Lerp(cam->Position(), target, smoothZoom));
}

Routine CamZoom::ZoomTo(float goal, float extraHeight) {
    height = extraHeight;
    const int id = ++zoomID;
    const float start = zoom;
    // The wait sits in the loop's step, so the number is compared again after each frame and an
    // older routine stops before it can write to zoom.
    for (float t = 0; t < 1 && id == zoomID; co_await NextFrame()) {
        t += Time::Delta() / ZoomTime;
        zoom = Math::SmoothStep(start, goal, t);
    }
}

void ZoomZone::Describe(TypeBuilder<ZoomZone>& type) {
    type.Field("zoom", &ZoomZone::zoom).Range(0, 1);
    type.Field("extraHeight", &ZoomZone::extraHeight);
    type.Field("disableWhenDone", &ZoomZone::disableWhenDone);
}

void ZoomZone::OnStart() {
    if (const auto marker = GetComponent<MeshRenderer>()) marker->SetEnabled(false);
}

void ZoomZone::OnTriggerEnter(Collider& other) {
    if (Heeds(other)) CamZoom::SetZoom(zoom, extraHeight);
}

void ZoomZone::OnTriggerExit(Collider& other) {
    if (!Heeds(other)) return;
    // Keeps the zone's height, so the target point does not shift while the camera eases back out.
    CamZoom::SetZoom(0, extraHeight);
    if (disableWhenDone) SetEnabled(false);
}

/// Trigger callbacks reach disabled components too.
bool ZoomZone::Heeds(const Collider& other) const { return IsEnabled() && other.Owner().HasTag("Player"); }
