/*
 * Builds one mesh a frame that holds a camera-facing ring for each body the field lists as
 * liftable. FadeRings first matches the rings to the current list, then OnLateFrame draws them
 * all, drops the ones that have faded out and uploads the mesh. OnStart has to come first, as it
 * makes the mesh and finds the camera.
 */
#include "game/fields/TSRLiftIcons.h"

#include "core/extensions/ColorExt.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

constexpr float FadeSpeed = 8;
constexpr float FadedOut = 1e-5f;
constexpr float FullHalfSize = 1.125f;
/// A ring floats above its body by this share of its distance from the camera.
constexpr float Lift = 0.0325f;
/// Room for the rings of so many lifted bodies, made before play.
constexpr int LiftedRoom = 16;

}  // namespace

void TSRLiftIcons::Describe(TypeBuilder<TSRLiftIcons>& type) {
    type.Field("tsr", &TSRLiftIcons::tsr);
    type.Field("iconColor", &TSRLiftIcons::iconColor);
}

void TSRLiftIcons::TA::Update(bool stillActive) {
    // At 8 a second a full fade takes an eighth of a second.
    a = Math::Clamp01(a + (stillActive ? FadeSpeed : -FadeSpeed) * Time::Delta());
    // Once the transform is gone the last position stays, so the ring can fade where it was.
    if (trans) pos = trans->Position();
}

void TSRLiftIcons::OnStart() {
    if (!tsr) tsr = SceneObject::FindComponent<Tessarine::TSR>();
    objects.reserve(10);
    mesh = Assets::Create<Mesh>(*this);
    mesher.Reserve(*mesh, LiftedRoom * 4, LiftedRoom * 6, 1);
    tri.reserve(LiftedRoom * 6);
    transforms.reserve(LiftedRoom);
    MeshRenderer& renderer = Owner().AddComponent<MeshRenderer>();
    renderer.mesh = mesh;
    renderer.SetMaterial(Resources::Load<Material>("ArrowShader"));
    if (const Ref<Camera> camera = Camera::Main()) cam = camera->GetTransform();
}

void TSRLiftIcons::OnLateFrame() {
    if (!cam) return;
    FadeRings();
    // After the last ring is dropped the mesh still holds its vertices, so one more pass is needed
    // to empty it.
    if (transforms.empty() && mesh->VertexCount() == 0) return;

    mesher.Init(Inverse(GetTransform().LocalToWorld()));
    tri.clear();
    const Vector3 eye = cam->Position(), up = cam->Up();
    for (const TA& ring : transforms) {
        ShowRing(ring.pos + up * (Distance(ring.pos, eye) * Lift), eye, up, ColorExt::A(iconColor, ring.a));
    }
    std::erase_if(transforms, [](const TA& ring) { return ring.a < FadedOut; });
    mesher.UpdateMesh(*mesh, {tri});
}

void TSRLiftIcons::FadeRings() {
    objects.clear();
    if (tsr) tsr->GetLiftTransforms(objects);
    for (TA& ring : transforms) {
        const auto listed = std::find(objects.begin(), objects.end(), ring.trans);
        ring.Update(listed != objects.end());
        // Taking out the matched bodies leaves only the new ones, which get rings below.
        if (listed != objects.end()) objects.erase(listed);
    }
    for (const Ref<Transform>& body : objects) transforms.emplace_back(body);
}

void TSRLiftIcons::ShowRing(Vector3 pos, Vector3 eye, Vector3 camUp, Color c) {
    // A ring grows as it fades in, from 0.5625 at no alpha to 1.125 at full alpha.
    mesher.AddRing(pos, eye, camUp, (c.a * 0.5f + 0.5f) * FullHalfSize, c, tri);
}
