#pragma once

#include "engine/animation/Pose.h"

namespace engine {

/// One animator's run of a graph: its parameters, the states that play in each layer, and the pose they make.
class GraphPlayer {
public:
    GraphPlayer(Animator& owner, AnimatorGraph& played);

    bool Plays(Ref<AnimatorGraph> other) const { return graph == other; }

    // For a name or an index that the graph lacks, these warn once and give a zero that leads nowhere.
    float& Parameter(AnimatorId name);
    float& LayerWeight(int layer);
    AnimatorStateInfo CurrentState(int layer);

    void Request(AnimatorId state, std::optional<float> normalizedTime);
    void HoldForOneStep() { holding = true; }

    /// Takes transitions, advances and poses. Returns the root motion, in the animator's own space.
    Vector3 Step(float seconds);

private:
    using State = AnimatorGraph::State;
    using Transition = AnimatorGraph::Transition;

    static constexpr std::size_t MaxVoices = 4;

    /// A state that is playing.
    struct Voice {
        int state = 0;
        double time = 0;  ///< Normalised.
        float weight = 0;
        float fadingFrom = 0;  ///< Its weight when the latest blend began.
        bool isNew = true;     ///< It has not advanced yet.
        bool hasExited = false;
    };

    struct Entry {
        int state = 0;
        float blendSeconds = 0, time = 0;
    };

    struct Layer {
        float weight = 1;
        std::vector<Voice> voices;  ///< The last is the current state; the others are fading out.
        float blendSeconds = 0, blendElapsed = 0;
        std::optional<Entry> requested;
    };

    /// One or two neighbouring clips of a state, with their weights.
    struct Blend {
        const AnimatorGraph::Motion* motions[2]{};
        float weights[2]{};

        float Length() const;
    };

    const State& StateOf(int layer, const Voice& voice) const { return graph->layers[layer].states[voice.state]; }
    float ValueOr(int parameter, float fallback) const { return parameter < 0 ? fallback : values[parameter]; }
    Blend BlendOf(const State& state) const;
    AnimatorStateInfo InfoOf(int layer, const Voice& voice) const;
    bool HasLayer(int layer);
    float& Unknown(int key, std::string_view what);

    void EnterRequestedStates();
    void ChooseTransitions();
    const Transition* DueTransition(int layer) const;
    bool IsDue(const Transition& transition, const Voice& voice) const;
    void Enter(int layer, Entry entry);
    void Exit(int layer, Voice& voice);
    void Notify(int layer, const Voice& voice, decltype(&StateBehaviour::OnStateEnter) callback);

    void AdvanceBlend(int layer, float seconds);
    Vector3 AdvanceVoice(int layer, Voice& voice, float seconds);
    void SendEvents(const State& state, double from, double to, bool includeStart);
    void MixLayer(int layer);

    Animator& animator;  ///< It owns this.
    Ref<AnimatorGraph> graph;
    Pose pose;
    std::vector<float> values;
    std::vector<bool> spentTriggers;
    std::vector<Layer> layers;
    std::vector<std::unique_ptr<StateBehaviour>> behaviours;
    std::vector<int> warnedOf;
    float nowhere = 0;
    bool holding = false;
};

}  // namespace engine
