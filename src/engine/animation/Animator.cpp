/*
 * Puts a component's interface in front of a GraphPlayer that is made on first use. Bools,
 * integers and triggers all pass through SetFloat and GetFloat, since the player keeps its
 * parameters as floats. OnAnimate steps the player once and turns the root motion it returns into
 * a velocity and, if nothing else takes over, into movement. Without a graph, setters do nothing
 * and getters return defaults.
 */
#include "engine/animation/Animator.h"

#include <algorithm>

#include "engine/animation/GraphPlayer.h"

namespace engine {

// Defined here because the unique_ptr needs the complete GraphPlayer, which the header only
// declares.
Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::Describe(TypeBuilder<Animator>& type) {
    type.Field("graph", &Animator::graph);
    type.Field("speed", &Animator::speed);
    type.Field("applyRootMotion", &Animator::applyRootMotion);
    type.Method("SetBool", &Animator::SetBool);
    type.Method("SetInteger", &Animator::SetInteger);
    type.Method("SetFloat", &Animator::SetFloat);
    type.Method("SetTrigger", &Animator::SetTrigger);
    type.Method("ResetTrigger", &Animator::ResetTrigger);
    type.Method("SetLayerWeight", &Animator::SetLayerWeight);
    type.Method("Play", &Animator::Play);
    type.Method("Play", &Animator::PlayOn);
}

GraphPlayer* Animator::Player() {
    if (!graph) return nullptr;
    if (!player) player = std::make_unique<GraphPlayer>(*this, *graph);
    return player.get();
}

void Animator::OnAnimate() {
    // A player belongs to the graph it was made with; after a change of graph a new one starts,
    // with none of the old one's state.
    if (player && !player->Plays(graph)) player.reset();
    velocity = {};
    if (Player()) ApplyRootMotion(player->Step(Time::Delta() * speed));
}

void Animator::ApplyRootMotion(Vector3 localStep) {
    Transform& transform = GetTransform();
    const Vector3 step = localStep == Vector3::Zero ? localStep : transform.LocalToWorld().TransformVector(localStep);
    // Set before the callback below, so that OnAnimatorMove can read Velocity().
    velocity = step / Time::Delta();

    const auto takesOver = [](const Component* component) {
        return component->Has(Callback::AnimatorMove) && component->IsActiveAndEnabled();
    };
    // A component that takes over replaces the built-in movement, and is notified even if
    // applyRootMotion is off.
    if (std::ranges::any_of(Owner().Components(), takesOver)) Owner().Notify(Callback::AnimatorMove);
    else if (applyRootMotion) transform.SetPosition(transform.Position() + step);
}

float Animator::GetFloat(AnimatorId parameter) { return Player() ? player->Parameter(parameter) : 0; }
bool Animator::GetBool(AnimatorId parameter) { return GetFloat(parameter) != 0; }
int Animator::GetInteger(AnimatorId parameter) { return Math::RoundToInt(GetFloat(parameter)); }

void Animator::SetFloat(AnimatorId parameter, float value) {
    // NaN and infinities are stored as 0, which keeps them out of conditions and blends.
    if (Player()) player->Parameter(parameter) = std::isfinite(value) ? value : 0;
}

void Animator::SetBool(AnimatorId parameter, bool value) { SetFloat(parameter, value ? 1 : 0); }
void Animator::SetInteger(AnimatorId parameter, int value) { SetFloat(parameter, static_cast<float>(value)); }
void Animator::SetTrigger(AnimatorId parameter) { SetBool(parameter, true); }
void Animator::ResetTrigger(AnimatorId parameter) { SetBool(parameter, false); }

int Animator::GetLayerIndex(std::string_view name) {
    // Reads the graph directly, so looking up a layer does not create a player.
    for (int layer = 0; graph && layer < CountOf(graph->layers); ++layer) {
        if (graph->layers[layer].name == name) return layer;
    }
    return -1;
}

float Animator::GetLayerWeight(int layer) { return Player() ? player->LayerWeight(layer) : 0; }

void Animator::SetLayerWeight(int layer, float weight) {
    // The comparison is false for NaN, which therefore ends up as 0 like a negative weight.
    if (Player()) player->LayerWeight(layer) = weight > 0 ? Math::Min(weight, 1) : 0;
}

void Animator::Play(AnimatorId state, std::optional<float> normalizedTime) {
    if (Player()) player->Request(state, normalizedTime);
}

void Animator::StopPlayback() {
    if (Player()) player->HoldForOneStep();
}

AnimatorStateInfo Animator::CurrentState(int layer) {
    return Player() ? player->CurrentState(layer) : AnimatorStateInfo();
}

}  // namespace engine
