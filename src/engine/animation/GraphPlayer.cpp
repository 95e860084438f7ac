/*
 * Runs a state graph for one animator: it picks states, moves their time on, calls their
 * behaviours and mixes their clips into a pose. Requests and due transitions are first noted in a
 * layer's `requested`, and `Step` turns them into voices at fixed points. Each layer then settles
 * its blend weights, advances its voices and mixes their clips, and the pose is written once after
 * the last layer. The constructor leaves a request in each layer, so the first step gives every
 * layer a voice, which transitions and blends count on.
 */
#include "engine/animation/GraphPlayer.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

/// How long a pass of a state takes when no clip says.
constexpr float EmptyStateSeconds = 1;

// Goes by the runtime type, so a derived behaviour keeps its own described fields. The cast from
// `void*` needs `StateBehaviour` to lie at the start of the object.
std::unique_ptr<StateBehaviour> Clone(const StateBehaviour& original) {
    const Type& type = *Type::Of(typeid(original));
    void* copy = type.Create();
    type.Copy(copy, &original);
    return std::unique_ptr<StateBehaviour>(static_cast<StateBehaviour*>(copy));
}

/// Where in its clip a state is, from 0 to 1.
float PhaseOf(double time, bool loop) {
    return static_cast<float>(loop ? time - std::floor(time) : std::clamp(time, 0.0, 1.0));
}

/// How far the root has come since time zero.
Vector3 RootTravel(const AnimatorGraph::Motion& motion, double time, bool loop) {
    // The caller subtracts two of these, so whole passes must add up: for a root that goes evenly
    // from 0 to 2, time 2.5 gives 1 + 2 * 2 = 5, and with a loop -0.25 gives 1.5 - 2 = -0.5.
    const AnimationClip::Track& track = motion.clip->tracks[motion.rootTrack];
    const float passes = loop ? static_cast<float>(std::floor(time)) : 0;
    return XYZ(track.Sample(PhaseOf(time, loop) * motion.clip->length) +
               (track.values.back() - track.values.front()) * passes);
}

/// Whether a move in either direction reaches `mark`, or with a loop the same place in any pass.
bool Reaches(double from, double to, double mark, bool loop) {
    if (!loop) {
        // Clamping makes an event at 1 fire once: a step from 0.9 to 1.2 reaches it, and after
        // that both ends are 1. The start of a move does not count, so two steps that meet at the
        // mark reach it once.
        from = std::clamp(from, 0.0, 1.0), to = std::clamp(to, 0.0, 1.0);
        return (from < mark && mark <= to) || (to <= mark && mark < from);
    }
    // Compares how many marks lie behind each end: from 0.9 to 1.1 with a mark at 0 the floors are
    // 0 and 1, so it is reached. Several passes in one step still count as one.
    return to > from ? std::floor(to - mark) > std::floor(from - mark) : std::ceil(to - mark) < std::ceil(from - mark);
}

}  // namespace

GraphPlayer::GraphPlayer(Animator& owner, AnimatorGraph& played)
    : animator(owner), graph(played), pose(played, owner.GetTransform()), spentTriggers(played.parameters.size()) {
    for (const AnimatorGraph::Parameter& parameter : played.parameters) values.push_back(parameter.initial);
    for (const auto& behaviour : played.behaviours) behaviours.push_back(Clone(*behaviour));
    for (const AnimatorGraph::Layer& layer : played.layers) {
        layers.push_back({.weight = layer.weight, .requested = Entry{}});
        layers.back().voices.reserve(MaxVoices);
    }
}

float& GraphPlayer::Unknown(int key, std::string_view what) {
    if (std::ranges::find(warnedOf, key) == warnedOf.end()) {
        warnedOf.push_back(key);
        Log::Warning("The animator of {} was asked for {} that its graph lacks", animator.Owner().Path(), what);
    }
    return nowhere = 0;
}

float& GraphPlayer::Parameter(AnimatorId name) {
    const int index = graph->FindParameter(name);
    return index >= 0 ? values[index] : Unknown(name.hash, "a parameter");
}

bool GraphPlayer::HasLayer(int layer) {
    const bool exists = layer >= 0 && layer < CountOf(layers);
    if (!exists) Unknown(layer, "a layer");
    return exists;
}

float& GraphPlayer::LayerWeight(int layer) { return HasLayer(layer) ? layers[layer].weight : nowhere; }

AnimatorStateInfo GraphPlayer::CurrentState(int layer) {
    if (!HasLayer(layer)) return {};
    return InfoOf(layer, layers[layer].voices.empty() ? Voice() : layers[layer].voices.back());
}

void GraphPlayer::Request(AnimatorId name, std::optional<float> normalizedTime) {
    for (int index = 0; index < CountOf(layers); ++index) {
        const std::vector<State>& states = graph->layers[index].states;
        const auto state = static_cast<int>(std::ranges::find(states, name, &State::name) - states.begin());
        if (state == CountOf(states)) continue;

        Layer& layer = layers[index];
        // Asking again for the current state without a time lets it run on, and also drops a
        // request still waiting in that layer. Anything else becomes a cut, with no blend.
        const bool goesOn = !normalizedTime && !layer.voices.empty() && layer.voices.back().state == state;
        layer.requested = goesOn ? std::nullopt : std::optional(Entry{state, 0, normalizedTime.value_or(0)});
        return;
    }
    Unknown(name.hash, "a state");
}

float GraphPlayer::Blend::Length() const {
    float length = 0;
    // Weighted by the blend: 1 s and 2 s at half each give 1.5 s. The result must be above zero,
    // as `AdvanceVoice` divides by it.
    for (int i = 0; i < 2 && motions[i]; ++i) length += motions[i]->clip->length * weights[i];
    return length > 0 ? length : EmptyStateSeconds;
}

GraphPlayer::Blend GraphPlayer::BlendOf(const State& state) const {
    if (state.motions.empty()) return {};
    const float value = ValueOr(state.blendBy, 0);
    const AnimatorGraph::Motion* low = &state.motions.front();
    while (low != &state.motions.back() && low[1].threshold <= value) ++low;
    // With thresholds 0, 2 and 6, a value of 3 lies a quarter of the way from 2 to 6 and gives
    // weights 0.75 and 0.25. At or below the first threshold, and from the last one up, a single
    // motion plays alone.
    if (low == &state.motions.back() || !(value > low->threshold)) return {{low}, {1}};
    const float share = Math::InverseLerp(low[0].threshold, low[1].threshold, value);
    return {{low, low + 1}, {1 - share, share}};
}

AnimatorStateInfo GraphPlayer::InfoOf(int layer, const Voice& voice) const {
    const State& state = StateOf(layer, voice);
    return {state.name, layer, static_cast<float>(voice.time), BlendOf(state).Length()};
}

Vector3 GraphPlayer::Step(float seconds) {
    if (std::exchange(holding, false)) seconds = 0;
    // Enters what was asked for, so that transitions are judged from the new state; the second
    // call lets a chosen transition take effect in this same step.
    EnterRequestedStates();
    ChooseTransitions();
    EnterRequestedStates();
    Vector3 rootMotion;
    for (int layer = 0; layer < CountOf(layers); ++layer) {
        AdvanceBlend(layer, std::abs(seconds));
        // `Request` only takes a note, so a behaviour that calls it in here does not change the
        // list being walked.
        for (Voice& voice : layers[layer].voices) {
            const Vector3 travel = AdvanceVoice(layer, voice, seconds);
            if (layer == 0) rootMotion += travel * voice.weight;
        }
        MixLayer(layer);
    }
    pose.Apply();
    return rootMotion;
}

void GraphPlayer::EnterRequestedStates() {
    for (int layer = 0; layer < CountOf(layers); ++layer) {
        // Taken out before `Enter` runs, so that a request made by a behaviour in there is kept
        // for the next call.
        if (const auto entry = std::exchange(layers[layer].requested, {})) Enter(layer, *entry);
    }
}

void GraphPlayer::ChooseTransitions() {
    // Every layer sees a trigger before it is spent.
    for (int layer = 0; layer < CountOf(layers); ++layer) {
        const Transition* due = layers[layer].requested ? nullptr : DueTransition(layer);
        if (!due) continue;
        layers[layer].requested = Entry{due->to, due->duration};
        // Only the triggers of a transition that is taken are spent; the others stay set.
        for (const AnimatorGraph::Condition& condition : due->conditions) {
            if (graph->parameters[condition.parameter].isTrigger) spentTriggers[condition.parameter] = true;
        }
    }
    for (std::size_t parameter = 0; parameter < values.size(); ++parameter) {
        if (spentTriggers[parameter]) values[parameter] = 0, spentTriggers[parameter] = false;
    }
}

const GraphPlayer::Transition* GraphPlayer::DueTransition(int layer) const {
    const Voice& current = layers[layer].voices.back();
    const auto testsTrigger = [&](const AnimatorGraph::Condition& condition) {
        return graph->parameters[condition.parameter].isTrigger;
    };
    for (const Transition& transition : graph->layers[layer].anyState) {
        // A condition that lasts would restart its own state every frame.
        if (!IsDue(transition, current)) continue;
        if (transition.to != current.state || std::ranges::any_of(transition.conditions, testsTrigger)) {
            return &transition;
        }
    }
    for (const Transition& transition : StateOf(layer, current).transitions) {
        if (IsDue(transition, current)) return &transition;
    }
    return nullptr;
}

bool GraphPlayer::IsDue(const Transition& transition, const Voice& voice) const {
    // Time counts whole passes, so an exit time of 2.5 waits for the middle of the third. With no
    // conditions, `all_of` is true and the exit time alone decides.
    if (transition.exitTime && voice.time < *transition.exitTime) return false;
    return std::ranges::all_of(transition.conditions, [&](const AnimatorGraph::Condition& condition) {
        return condition.Holds(values[condition.parameter]);
    });
}

void GraphPlayer::Enter(int index, Entry entry) {
    Layer& layer = layers[index];
    std::vector<Voice>& voices = layer.voices;
    if (voices.size() == MaxVoices) {
        // The oldest voice makes room and hands its weight to the next, so the sum stays the same.
        // This must come before the loop below stores the weights in `fadingFrom`.
        Exit(index, voices.front());
        voices[1].weight += voices.front().weight;
        voices.erase(voices.begin());
    }
    for (Voice& voice : voices) {
        voice.fadingFrom = voice.weight;
        // A state's behaviours hear of its exit before they hear of its next entry.
        if (voice.state == entry.state || entry.blendSeconds <= 0) Exit(index, voice);
    }
    if (entry.blendSeconds <= 0) voices.clear();
    layer.blendSeconds = entry.blendSeconds;
    layer.blendElapsed = 0;
    voices.push_back({entry.state, entry.time, voices.empty() ? 1.0f : 0.0f});
    Notify(index, voices.back(), &StateBehaviour::OnStateEnter);
}

void GraphPlayer::Exit(int layer, Voice& voice) {
    // The flag goes up after the call, since `Notify` skips voices that have it. A second `Exit`
    // calls nothing, though the voice may go on fading.
    Notify(layer, voice, &StateBehaviour::OnStateExit);
    voice.hasExited = true;
}

void GraphPlayer::Notify(int layer, const Voice& voice, decltype(&StateBehaviour::OnStateEnter) callback) {
    if (voice.hasExited) return;
    for (const int behaviour : StateOf(layer, voice).behaviours) {
        World::Guarded(&animator, [&] { (*behaviours[behaviour].*callback)(animator, InfoOf(layer, voice)); });
    }
}

void GraphPlayer::AdvanceBlend(int index, float seconds) {
    Layer& layer = layers[index];
    std::vector<Voice>& voices = layer.voices;
    layer.blendElapsed += seconds;
    // The `fadingFrom` weights sum to one, so the new ones do too: halfway through a blend that
    // interrupted 0.25 and 0.75 they are 0.125, 0.375 and 0.5. A blend of no length counts as
    // finished, which avoids 0 / 0.
    const float progress = layer.blendElapsed < layer.blendSeconds ? layer.blendElapsed / layer.blendSeconds : 1;
    for (Voice& voice : voices) voice.weight = &voice == &voices.back() ? progress : voice.fadingFrom * (1 - progress);
    if (progress < 1) return;
    for (std::size_t i = 0; i + 1 < voices.size(); ++i) Exit(index, voices[i]);
    voices.erase(voices.begin(), voices.end() - 1);
}

Vector3 GraphPlayer::AdvanceVoice(int layer, Voice& voice, float seconds) {
    const State& state = StateOf(layer, voice);
    const Blend blend = BlendOf(state);
    const double from = voice.time;
    const float passes = seconds * state.speed * ValueOr(state.speedBy, 1) / blend.Length();
    // A parameter named by `timeBy` replaces the clock. When a state without a loop runs
    // backwards, its time is first cut to 1: from 3.2 it would otherwise hold the last frame for
    // 2.2 more passes.
    if (state.timeBy >= 0) voice.time = values[state.timeBy];
    else if (passes < 0 && !state.loop) voice.time = std::max(std::min(from, 1.0) + passes, 0.0);
    else voice.time += passes;

    const double offset = ValueOr(state.offsetBy, 0);
    Vector3 travel;
    for (int i = 0; i < 2 && blend.motions[i]; ++i) {
        const AnimatorGraph::Motion& motion = *blend.motions[i];
        if (motion.rootTrack < 0) continue;
        travel +=
            (RootTravel(motion, voice.time + offset, state.loop) - RootTravel(motion, from + offset, state.loop)) *
            blend.weights[i];
    }
    const bool isFirstStep = std::exchange(voice.isNew, false);
    if (&voice == &layers[layer].voices.back()) SendEvents(state, from + offset, voice.time + offset, isFirstStep);
    Notify(layer, voice, &StateBehaviour::OnStateUpdate);
    return travel;
}

void GraphPlayer::SendEvents(const State& state, double from, double to, bool includeStart) {
    for (const AnimatorGraph::Event& event : state.events) {
        // `Reaches` leaves out the start of a forward move, so an event at 0 would be missed when
        // a state begins at 0; the first step lets it in.
        if (!Reaches(from, to, event.time, state.loop) && !(includeStart && event.time == from)) continue;
        if (!animator.Owner().SendMessage(event.method, event.argument) && animator.Owner().IsActive()) {
            Log::Error("{}: no component receives the animation event {}", animator.Owner().Path(), event.method);
        }
    }
}

void GraphPlayer::MixLayer(int index) {
    const Layer& layer = layers[index];
    if (layer.weight <= 0) return;
    bool hasClips = false;
    for (const Voice& voice : layer.voices) {
        const State& state = StateOf(index, voice);
        const Blend blend = BlendOf(state);
        const float phase = PhaseOf(voice.time + ValueOr(state.offsetBy, 0), state.loop);
        for (int i = 0; i < 2 && blend.motions[i]; ++i) {
            // Both motions are sampled at one phase, so their passes stay in step: phase 0.5 is
            // 0.5 s into a 1 s clip and 0.4 s into one of 0.8 s.
            pose.Mix(*blend.motions[i], phase * blend.motions[i]->clip->length, voice.weight * blend.weights[i]);
            hasClips = true;
        }
    }
    if (hasClips) pose.FinishLayer(index, layer.weight, graph->layers[index].additive);
}

}  // namespace engine
