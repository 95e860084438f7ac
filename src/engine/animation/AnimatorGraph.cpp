/*
 * Reads an animator graph from JSON and replaces the names in it by indexes, so that playing needs
 * no lookup by text for them. The reader takes the model and parameters first, then layers with
 * their states, and beneath each state its motions, transitions, events and behaviours. Animated
 * targets and behaviours are collected in lists shared by the whole graph. A name that cannot be
 * resolved is reported at the place in the data that uses it.
 */
#include "engine/animation/AnimatorGraph.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>

#include "engine/types/Data.h"

namespace engine {
namespace {

using Graph = AnimatorGraph;
using Test = Graph::Condition::Test;

// Holds what the nested read methods share: the graph being filled, the name of the root node, and
// the model in which bare clip names are looked up. One reader serves one graph.
class GraphReader {
public:
    // Model and parameters are read here because the states read by ReadLayers refer to both by
    // name. The order of the parameters in the data becomes their index.
    GraphReader(const Data& data, Graph& target) : graph(target), rootNode(data.Get<std::string>("rootMotion", "")) {
        if (const auto found = data.Find("model")) found->Read(model);
        if (const auto parameters = data.Find("parameters")) {
            for (const Data& parameter : parameters->Members()) graph.parameters.push_back(ReadParameter(parameter));
        }
    }

    void ReadLayers(const Data& data) {
        if (const auto layers = data.Find("layers")) {
            data.ExpectOnly({"type", "model", "parameters", "rootMotion", "layers"});
            for (const Data& layer : layers->Elements()) {
                layer.ExpectOnly({"name", "weight", "additive", "mask", "states", "anyState"});
                graph.layers.push_back(ReadLayer(layer));
            }
        } else {
            // Without "layers" the document itself is the single layer. The keys accepted here
            // include no name, weight or mask, so the layer is called "Base" and has a weight of
            // 1.
            data.ExpectOnly({"type", "model", "parameters", "rootMotion", "states", "anyState"});
            graph.layers.push_back(ReadLayer(data));
        }
    }

private:
    // Every kind of parameter becomes a float: true is 1, a number is itself, and a trigger starts
    // at 0 with its flag set.
    static Graph::Parameter ReadParameter(const Data& data) {
        if (data.Raw().IsBool()) return {data.Key(), data.As<bool>() ? 1.0f : 0.0f};
        if (data.Raw().IsNumber()) return {data.Key(), data.As<float>()};
        if (data.Text() != "trigger") data.Fail("expected a number, a bool or \"trigger\"");
        return {data.Key(), 0, true};
    }

    int ParameterNamed(std::string_view name, const Data& where) const {
        const int index = graph.FindParameter(name);
        if (index < 0) where.Fail(fmt::format("no parameter is called \"{}\"", name));
        return index;
    }

    // Returns -1 if the member is absent. A name that is given but unknown is an error instead, so
    // a typing mistake does not pass for an omitted setting.
    int OptionalParameter(const Data& data, std::string_view member) const {
        const auto name = data.Find(member);
        return name ? ParameterNamed(name->Text(), *name) : -1;
    }

    Graph::Layer ReadLayer(const Data& data) {
        Graph::Layer layer{data.Get<std::string>("name", "Base"), Math::Clamp01(data.Get("weight", 1.0f)),
                           data.Get("additive", false), data.Get<std::vector<std::string>>("mask", {})};
        const std::vector<Data> states = data["states"].Members();
        if (states.empty()) data["states"].Fail("a layer needs a state");
        // Each state gets the whole list, because a transition may lead to a state further down
        // that is not read yet. States are added in the order of the list, so a position in it is
        // also the index in layer.states.
        for (const Data& state : states) layer.states.push_back(ReadState(state, states));
        layer.anyState = ReadTransitions(data.Find("anyState"), states);
        return layer;
    }

    Graph::State ReadState(const Data& data, const std::vector<Data>& states) {
        data.ExpectOnly({"clip", "blendBy", "clips", "loop", "speed", "speedBy", "timeBy", "offsetBy", "transitions",
                         "events", "behaviours"});
        Graph::State state{.name = data.Key(),
                           .motions = ReadMotions(data),
                           .loop = data.Get("loop", !data.Find("timeBy")),
                           .speed = data.Get("speed", 1.0f),
                           .blendBy = OptionalParameter(data, "blendBy"),
                           .speedBy = OptionalParameter(data, "speedBy"),
                           .timeBy = OptionalParameter(data, "timeBy"),
                           .offsetBy = OptionalParameter(data, "offsetBy"),
                           .transitions = ReadTransitions(data.Find("transitions"), states)};
        if (const auto events = data.Find("events")) {
            for (const Data& event : events->Elements()) state.events.push_back(ReadEvent(event));
        }
        if (const auto behaviours = data.Find("behaviours")) {
            for (const Data& behaviour : behaviours->Elements()) {
                // The index is taken before the behaviour is added: with two in the graph so far,
                // the state records 2. The graph owns the behaviours of all its states, and a
                // state knows its own just by index.
                state.behaviours.push_back(CountOf(graph.behaviours));
                graph.behaviours.push_back(behaviour.As<std::unique_ptr<StateBehaviour>>());
                if (!graph.behaviours.back()) behaviour.Fail("expected a behaviour");
            }
        }
        return state;
    }

    // A state has one clip, a row of clips blended by a parameter, or no motion at all. If "clip"
    // is present, it wins and "clips" is not looked at.
    std::vector<Graph::Motion> ReadMotions(const Data& state) {
        if (const auto clip = state.Find("clip")) return {ReadMotion(*clip, 0)};
        if (!state.Find("clips") && !state.Find("blendBy")) return {};
        if (!state.Find("blendBy")) state.Fail("\"blendBy\" is missing");

        std::vector<Graph::Motion> motions;
        for (const Data& entry : state["clips"].Elements()) {
            const std::vector<Data> pair = entry.Elements();
            if (pair.size() != 2) entry.Fail("expected [value, clip]");
            const float threshold = pair[0].As<float>();
            // Strictly rising thresholds keep the row sorted and leave a gap above zero between
            // neighbours; values of 0, 1 and 1 fail at the third entry.
            if (!motions.empty() && threshold <= motions.back().threshold) entry.Fail("the values must rise");
            motions.push_back(ReadMotion(pair[1], threshold));
        }
        return motions;
    }

    // Gives each track of the clip one entry in motion.slots, at the same position as the track.
    // For three tracks of which the second moves the root, a new graph gets the slots 0, -1, 1 and
    // a rootTrack of 1.
    Graph::Motion ReadMotion(const Data& clip, float threshold) {
        Graph::Motion motion{ReadClip(clip), threshold};
        if (!motion.clip) clip.Fail(fmt::format("there is no clip {}", clip.Raw().Dump()));
        for (const AnimationClip::Track& track : motion.clip->tracks) {
            // Only the position of the root node is taken out as root motion; its rotation and
            // scale are animated through slots like those of other nodes.
            const bool isRoot =
                !rootNode.empty() && track.node == rootNode && track.channel == AnimationClip::Channel::Position;
            if (isRoot) motion.rootTrack = CountOf(motion.slots);
            motion.slots.push_back(isRoot ? -1 : SlotFor({track.node, track.channel, track.member}));
        }
        return motion;
    }

    /// A bare name is one of the model's clips.
    Ref<AnimationClip> ReadClip(const Data& data) const {
        // Anything with a slash, anything that is not text, and any clip in a graph without a
        // model is read as an asset reference.
        if (!model || !data.Raw().IsText() || data.Text().find('/') != std::string::npos) {
            return data.As<Ref<AnimationClip>>();
        }
        // A part that is not an animation clip gives null, which ReadMotion reports together with
        // the name asked for.
        return dynamic_cast<AnimationClip*>(model->FindPart(TypeOf<AnimationClip>(), data.Text()));
    }

    // Equal targets share a slot, so two clips that both move "Door#position" write to the same
    // place, even from different layers. For a new target the search ends at the old size of the
    // list, which is the index the added slot receives.
    int SlotFor(const Graph::Slot& slot) {
        const auto index = std::ranges::find(graph.slots, slot) - graph.slots.begin();
        if (index == CountOf(graph.slots)) graph.slots.push_back(slot);
        return static_cast<int>(index);
    }

    std::vector<Graph::Transition> ReadTransitions(const std::optional<Data>& list,
                                                   const std::vector<Data>& states) const {
        std::vector<Graph::Transition> transitions;
        // A missing list simply means no transitions, for a state as well as for "anyState".
        if (!list) return transitions;
        for (const Data& data : list->Elements()) transitions.push_back(ReadTransition(data, states));
        return transitions;
    }

    Graph::Transition ReadTransition(const Data& data, const std::vector<Data>& states) const {
        data.ExpectOnly({"to", "when", "exitTime", "duration"});
        // Searches the states of this layer only, so a transition cannot lead into another layer.
        // Should two share a name, the first is taken.
        const auto target = std::ranges::find(states, data["to"].Text(), &Data::Key);
        if (target == states.end()) data["to"].Fail(fmt::format("no state is called \"{}\"", data["to"].Text()));

        Graph::Transition transition{static_cast<int>(target - states.begin())};
        if (const auto when = data.Find("when")) {
            // A single condition may stand as plain text; it is wrapped in a list so that both
            // forms take the same path.
            for (const Data& test : when->Raw().IsText() ? std::vector{*when} : when->Elements()) {
                transition.conditions.push_back(ReadCondition(test));
            }
        } else {
            // Without conditions a transition waits for exit time 1 unless the data names another.
            // With conditions the default of the Transition type stands.
            transition.exitTime = 1;
        }
        transition.exitTime = data.Get("exitTime", transition.exitTime);
        transition.duration = data.Get("duration", transition.duration);
        return transition;
    }

    /// "Open", "!Open" or "speed > 0.5".
    Graph::Condition ReadCondition(const Data& data) const {
        const std::string_view text = data.Text();
        // The spaces belong to the signs: "speed>0.5" matches none of them and is looked up whole
        // as the name of a parameter. In "speed > 0.5" the sign is found at 5, so the name is
        // "speed" and the number starts at 8.
        for (const auto& [sign, test] : {std::pair<std::string_view, Test>{" == ", Test::Equal},
                                         {" != ", Test::NotEqual},
                                         {" > ", Test::Greater},
                                         {" < ", Test::Less}}) {
            const std::size_t at = text.find(sign);
            if (at == std::string_view::npos) continue;
            Graph::Condition condition{ParameterNamed(text.substr(0, at), data), test};
            const char* end = text.data() + text.size();
            const auto parsed = std::from_chars(text.data() + at + sign.size(), end, condition.operand);
            // The number must reach the end of the text, so "speed > 0.5s" is refused rather than
            // read as 0.5.
            if (parsed.ec != std::errc() || parsed.ptr != end) data.Fail("expected a number after the comparison");
            return condition;
        }
        // The short forms become comparisons too, so Holds needs no case of its own for bools and
        // triggers. The operand keeps its default.
        if (text.starts_with('!')) return {ParameterNamed(text.substr(1), data), Test::Equal};
        return {ParameterNamed(text, data), Test::NotEqual};
    }

    static Graph::Event ReadEvent(const Data& data) {
        data.ExpectOnly({"time", "call", "argument"});
        Graph::Event event{data["time"].As<float>(), data["call"].Text()};
        // The time is relative to the clip: 0.5 in a clip of 4 seconds stands for 2 seconds, and
        // both ends are allowed.
        if (event.time < 0 || event.time > 1) data["time"].Fail("must be from 0 to 1, as a share of the clip");
        if (const auto argument = data.Find("argument")) {
            // Keeps the JSON type of the argument as text, bool or float; a whole number also
            // becomes a float.
            if (argument->Raw().IsText()) event.argument = Value::Of(argument->Text());
            else if (argument->Raw().IsBool()) event.argument = Value::Of(argument->As<bool>());
            else event.argument = Value::Of(argument->As<float>());
        }
        return event;
    }

    // Refers to the caller's graph, which is filled in place and has to outlive the reader.
    Graph& graph;
    std::string rootNode;
    Ref<Asset> model;
};

void ReadGraph(const Data& data, Graph& graph) { GraphReader(data, graph).ReadLayers(data); }

}  // namespace

void AnimatorGraph::Describe(TypeBuilder<AnimatorGraph>& type) { type.ReadWith<ReadGraph>(); }

int AnimatorGraph::FindParameter(AnimatorId name) const {
    // A linear search that yields the first match, or -1, which ParameterNamed turns into an
    // error.
    const auto found = std::ranges::find(parameters, name, &Parameter::name);
    return found == parameters.end() ? -1 : static_cast<int>(found - parameters.begin());
}

bool AnimatorGraph::Condition::Holds(float value) const {
    switch (test) {
        // Compares floats exactly, which suits bools, triggers and small whole numbers, as a float
        // holds these without rounding.
        case Test::Equal: return value == operand;
        case Test::NotEqual: return value != operand;
        case Test::Greater: return value > operand;
        case Test::Less: return value < operand;
    }
    return false;
}

}  // namespace engine
