#include "game/puzzles/LinkTrail.h"

#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Ribbons.h"
#include "engine/scene/SceneObject.h"
#include "engine/types/TypeBuilder.h"

using namespace engine;

namespace {

/// What is left of its trail and its burst has faded by then.
constexpr float FadeSeconds = 2;
/// An arc over a short way still clears what stands between its ends.
constexpr float LowestRise = 8;

Color Tinted(Color color, Color was, float brightness) {
    return {color.r * brightness, color.g * brightness, color.b * brightness, was.a};
}

}  // namespace

void LinkTrail::Describe(TypeBuilder<LinkTrail>& type) {
    type.Field("speed", &LinkTrail::speed).AtLeast(1);
    type.Field("shortest", &LinkTrail::shortest).AtLeast(0.1f);
    type.Field("longest", &LinkTrail::longest).AtLeast(0.1f);
    type.Field("rise", &LinkTrail::rise).Range(0, 2);
    type.Field("trail", &LinkTrail::trail);
    type.Field("burst", &LinkTrail::burst);
}

void LinkTrail::Tint(SceneObject& part, Color color, float brightness) {
    for (const Ref<Renderer>& renderer : part.GetComponentsInChildren<Renderer>(true)) {
        // The particles and ribbons colour their own vertices, and their materials are shared.
        if (const Ref<ParticleSystem> particles = renderer.As<ParticleSystem>()) {
            for (Gradient::Key& key : particles->color.keys) key.color = Tinted(color, key.color, brightness);
            if (particles->color.keys.empty())
                particles->color.keys.push_back({0, Tinted(color, Color::White, brightness)});
        } else if (const Ref<RibbonRenderer> ribbon = renderer.As<RibbonRenderer>()) {
            ribbon->startColor = Tinted(color, ribbon->startColor, brightness);
            ribbon->endColor = Tinted(color, ribbon->endColor, brightness);
        } else {
            for (const Ref<Material>& material : renderer->MaterialInstances()) {
                material->SetMainColor(Tinted(color, material->MainColor(), brightness));
            }
        }
    }
}

void LinkTrail::Fly(Vector3 start, Transform& target, Color color) {
    end = target;
    from = start, to = target.Position();
    const float way = Distance(from, to);
    over = Lerp(from, to, 0.5f) + Vector3::Up * Math::Max(rise * way, LowestRise);
    seconds = Math::Clamp(way / speed, shortest, Math::Max(shortest, longest));
    age = 0, arrived = false;
    Tint(Owner(), color);
    if (burst) burst->SetActive(false);
    // A copy at the top of the scene: so in the world.
    GetTransform().SetLocalPose(from, Quaternion::Identity, Vector3::One);
    if (trail) trail->Clear();
    Owner().SetActive(true);
}

void LinkTrail::OnFrame() {
    if (arrived) return;
    age += Time::Delta();
    if (end) to = end->Position();
    GetTransform().SetPosition(PlaceAt(Progress()));
    if (age < seconds) return;
    arrived = true;
    if (trail) trail->emitting = false;
    if (burst) burst->SetActive(true);
    Destroy(Owner(), FadeSeconds);
}

/// Along a curve that leaves the start rising and comes down onto the end, a little slower at both.
Vector3 LinkTrail::PlaceAt(float progress) const {
    const float t = Math::Lerp(progress, Math::SmoothStep(progress), 0.5f);
    return Lerp(Lerp(from, over, t), Lerp(over, to, t), t);
}
