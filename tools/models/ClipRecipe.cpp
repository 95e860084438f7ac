/*
 * Turns one clip of a recipe into sampled tracks. For each channel of each node that the clip
 * names, a `Movement` is read, evaluated at evenly spaced times and combined with the node's rest
 * pose. A node's "mirror" entry runs the same movement a second time for the node on the other
 * side of the body, mirrored and perhaps delayed. Nodes are found by name and their rest pose is
 * used, so the skeleton must be complete before a clip is read.
 */
#include <algorithm>

#include "ModelRecipe.h"
#include "engine/math/Curve.h"
#include "engine/render/GltfSpace.h"

using namespace engine;
using namespace modelling;

namespace recipe {
namespace {

constexpr float SamplesPerSecond = 30;

/// Slopes that carry the curve smoothly through its keys, and bring it to rest where it turns back or ends.
void Ease(Curve& curve) {
    // The first and last key are passed over and keep the slopes they were added with, so fewer
    // than three keys are left as they are.
    for (std::size_t i = 1; i + 1 < curve.keys.size(); ++i) {
        const Curve::Key before = curve.keys[i - 1], after = curve.keys[i + 1];
        Curve::Key& key = curve.keys[i];
        const float in = (key.value - before.value) / (key.time - before.time);
        const float out = (after.value - key.value) / (after.time - key.time);
        // The harmonic mean leans toward the gentler side: slopes 1 and 3 give 1.5, not 2. If the
        // slopes differ in sign or one is zero, the product is not positive and the key gets a
        // flat slope, which also keeps `in + out` from being a zero divisor.
        key.inSlope = key.outSlope = in * out > 0 ? 2 * in * out / (in + out) : 0;
    }
}

/// One channel of one node over time: a held value or eased keys, with a wave and a steady turn on top.
class Movement {
public:
    // `neutral` counts only for an object without a "base": a scale that has just a "swing" then
    // sways around one instead of zero. Data that is not an object is read as the base alone.
    Movement(const Data& data, Vector3 neutral) {
        if (!data.Raw().IsObject()) {
            ReadBase(data);
            return;
        }
        data.ExpectOnly({"base", "swing", "cycles", "phase", "travel"});
        if (const auto keys = data.Find("base")) ReadBase(*keys);
        else AddKey(0, neutral);
        swing = data.Get("swing", swing);
        cycles = data.Get("cycles", cycles);
        phase = data.Get("phase", phase);
        travel = data.Get("travel", travel);
    }

    // `AddKey` gives all three axes their keys together, so the first axis speaks for the others.
    // Cycles and phase do not matter here, as they have no effect without a swing.
    bool IsStill() const { return base[0].keys.size() == 1 && swing == Vector3::Zero && travel == Vector3::Zero; }

    Vector3 At(float time, float length) const {
        // The travel is spread over the whole clip: a travel of 360 has reached 90 after a quarter
        // of it. `length` must not be zero, which `ClipReader` sees to.
        Vector3 value = travel * (time / length);
        for (int axis = 0; axis < 3; ++axis) {
            // The phase is a share of a cycle and delays the wave: with one cycle and a phase of
            // 0.25, the wave starts at -1 and passes zero a quarter of the way through.
            const float wave = std::sin(Math::Tau * (cycles[axis] * time / length - phase[axis]));
            value[axis] += base[axis].Evaluate(time) + swing[axis] * wave;
        }
        return value;
    }

private:
    void ReadBase(const Data& data) {
        const std::vector<Json>& items = data.Raw().Items();
        // The first item tells the two forms apart: [0, 1, 0] is one held value, while a list that
        // starts with an array is a list of keys.
        if (items.empty() || !items[0].IsArray()) return AddKey(0, data.As<Vector3>());
        for (const Data& key : data.Elements()) {
            const std::vector<Data> pair = key.Elements();
            if (pair.size() != 2) key.Fail("a key is [seconds, value]");
            const float time = pair[0].As<float>();
            // Equal times are refused as well, because `Ease` divides by the time between
            // neighbours.
            if (!base[0].keys.empty() && time <= base[0].keys.back().time) key.Fail("keys must be in order of time");
            AddKey(time, pair[1].As<Vector3>());
        }
        for (Curve& curve : base) Ease(curve);
    }

    void AddKey(float time, Vector3 value) {
        for (int axis = 0; axis < 3; ++axis) base[axis].keys.push_back({time, value[axis]});
    }

    Curve base[3];
    Vector3 swing, cycles = Vector3::One, phase, travel;
};

/// A recipe gives changes from the rest pose, and the file holds the pose itself.
Vector4 Posed(const Node& node, Clip::Channel channel, Vector3 change, bool asTwin) {
    // A scale multiplies the rest scale and is the same on both sides of the body, so `asTwin`
    // plays no part in it.
    if (channel == Clip::Channel::Scale) return WithW(Scaled(node.scale, change), 0);
    if (channel == Clip::Channel::Position) {
        return WithW(node.position + (asTwin ? GltfSpace::Mirrored(change) : change), 0);
    }
    const Quaternion turn = Quaternion::Euler(change);
    // The change stands on the right, so it turns the node within its own rest orientation.
    const Quaternion posed = node.rotation * (asTwin ? GltfSpace::Mirrored(turn) : turn);
    return {posed.x, posed.y, posed.z, posed.w};
}

class ClipReader {
public:
    ClipReader(const Data& data, const Model& source) : model(source), length(data["length"].As<float>()) {
        if (length <= 0) data["length"].Fail("must be above zero");
        clip.name = data.Key();
        for (const Data& node : data.Members()) {
            // Every other member is taken for the name of a node.
            if (node.Key() != "length") ReadNode(node);
        }
        if (clip.tracks.empty()) data.Fail("the clip moves nothing");
    }

    Clip clip;

private:
    void ReadNode(const Data& data) {
        data.ExpectOnly({"position", "rotation", "scale", "mirror"});
        const int node = NodeNamed(data.Key(), model, data);
        for (const auto& [name, channel] : {std::pair{"position", Clip::Channel::Position},
                                            {"rotation", Clip::Channel::Rotation},
                                            {"scale", Clip::Channel::Scale}}) {
            const auto found = data.Find(name);
            if (!found) continue;
            const Movement movement(*found, channel == Clip::Channel::Scale ? Vector3::One : Vector3::Zero);
            AddTrack(node, channel, movement, std::nullopt);
            if (const auto lag = data.Find("mirror")) {
                // The twin gets the same movement; `Posed` mirrors it, and the number under
                // "mirror" is its lag.
                AddTrack(NodeNamed(TwinName(data.Key()), model, *lag), channel, movement, lag->As<float>());
            }
        }
    }

    /// `twinLag` is set for the other side of the body: the share of the clip by which it follows.
    void AddTrack(int node, Clip::Channel channel, const Movement& movement, std::optional<float> twinLag) {
        Clip::Track& track = clip.tracks.emplace_back(Clip::Track{node, channel});
        // A still channel needs only its two end samples. Others get 30 steps a second but at
        // least 16: two seconds make 60 steps and 61 samples, and 0.2 seconds make 16 steps
        // instead of 6.
        const int steps = movement.IsStill() ? 1 : std::max(Math::CeilToInt(length * SamplesPerSecond), 16);
        for (int step = 0; step <= steps; ++step) {
            const float time = length * static_cast<float>(step) / static_cast<float>(steps);
            // With a lag of 0.5 in a clip of two seconds, the twin at 0.5 shows what the source
            // does at 1.5. Without a lag the time is used unwrapped, since wrapping would turn the
            // last sample, at `length`, back into the first.
            const float source = twinLag.value_or(0) == 0 ? time : Math::Repeat(time - *twinLag * length, length);
            track.times.push_back(time);
            track.values.push_back(Posed(model.nodes[node], channel, movement.At(source, length), twinLag.has_value()));
        }
    }

    const Model& model;
    float length;
};

}  // namespace

Clip ReadClip(const Data& clip, const Model& model) { return ClipReader(clip, model).clip; }

}  // namespace recipe
