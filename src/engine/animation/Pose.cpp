/*
 * Keeps a value for each slot of a graph, mixes clip samples into it and writes the result to
 * transforms and members. For each layer come the `Mix` calls, which sum weighted samples, then
 * `FinishLayer`, which divides the sum by its weight and lays it over the value so far. `Apply`
 * comes last and sets the slots back to rest for the next round. Values of every kind travel as a
 * `Vector4`, so numbers, colours and rotations share one path, with extra care for the sign of
 * rotations.
 */
#include "engine/animation/Pose.h"

#include <algorithm>

#include "engine/math/Color.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"
#include "engine/types/TypeRegistry.h"

namespace engine {
namespace {

using Channel = AnimationClip::Channel;

// A weighted sum of rotations is not of unit length in general, so it is normalised here.
Quaternion AsRotation(Vector4 v) { return Normalized(std::bit_cast<Quaternion>(v)); }
Vector4 AsNumbers(Quaternion q) { return std::bit_cast<Vector4>(q); }

Vector4 AsNumbers(const Value& value) {
    if (value.Is<float>()) return {value.Get<float>()};
    if (value.Is<int>()) return {static_cast<float>(value.Get<int>())};
    if (value.Is<bool>()) return {value.Get<bool>() ? 1.0f : 0.0f};
    if (value.Is<Vector2>()) return {value.Get<Vector2>().x, value.Get<Vector2>().y};
    if (value.Is<Vector3>()) return WithW(value.Get<Vector3>(), 0);
    if (value.Is<Color>()) return std::bit_cast<Vector4>(value.Get<Color>());
    throw ArgumentError("a clip cannot drive a " + value.GetType()->Name());
}

// The reverse of `AsNumbers`, which throws in `Bind` for types that it does not list, so what is
// left at the end is a colour.
Value AsValue(Vector4 v, const Type& type) {
    if (&type == &TypeOf<float>()) return Value::Of(v.x);
    if (&type == &TypeOf<int>()) return Value::Of(Math::RoundToInt(v.x));
    if (&type == &TypeOf<bool>()) return Value::Of(v.x > 0.5f);
    if (&type == &TypeOf<Vector2>()) return Value::Of(Vector2{v.x, v.y});
    if (&type == &TypeOf<Vector3>()) return Value::Of(XYZ(v));
    return Value::Of(std::bit_cast<Color>(v));
}

Transform& FindNode(Transform& root, const std::string& name) {
    if (name.empty()) return root;
    Ref<Transform> node = name.find('/') == std::string::npos ? root.FindDescendant(name) : root.Find(name);
    if (!node) throw MissingObjectError(fmt::format("there is no \"{}\" to animate", name));
    return *node;
}

MemberBinding FindMember(SceneObject& object, std::string_view path) {
    // Splits at the last dot: "Light.range" is `range` of a `Light` component, and a path with no
    // dot is a member of the object itself.
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos) return {object, path};
    const Type* type = TypeRegistry::Find(path.substr(0, dot), TypeOf<Component>());
    const Ref<Component> component = type ? object.GetComponent(*type) : nullptr;
    if (!component) throw MissingObjectError(fmt::format("{} has no {} to animate", object.Name(), path));
    return {*component, path.substr(dot + 1)};
}

bool IsInMask(const Transform& node, const std::vector<std::string>& mask, Transform& root) {
    return mask.empty() ||
           std::ranges::any_of(mask, [&](const std::string& name) { return node.IsChildOf(FindNode(root, name)); });
}

}  // namespace

Pose::Pose(const AnimatorGraph& graph, Transform& root)
    : slots(graph.slots.size()), masks(graph.layers.size(), std::vector<bool>(graph.slots.size())) {
    // Masks start out false, so a slot whose node is not found is left out of every layer.
    for (int slot = 0; slot < CountOf(slots); ++slot) {
        World::Guarded(&root.Owner(), [&] {
            Transform& target = FindNode(root, graph.slots[slot].node);
            Bind(graph.slots[slot], slot, target);
            for (int layer = 0; layer < CountOf(masks); ++layer) {
                masks[layer][slot] = IsInMask(target, graph.layers[layer].mask, root);
            }
        });
        slots[slot].value = slots[slot].rest;
    }
}

void Pose::Bind(const AnimatorGraph::Slot& wanted, int slot, Transform& target) {
    Vector4& rest = slots[slot].rest;
    if (wanted.channel == Channel::Member) {
        const MemberBinding binding = FindMember(target.Owner(), wanted.member);
        // Read before the member is listed, so a type that no clip can drive throws and leaves no
        // entry.
        rest = AsNumbers(binding.Get());
        members.push_back({binding, slot});
        return;
    }
    // The channels of one transform share a node, so that `Write` sets them in one call.
    const auto known = std::ranges::find_if(nodes, [&](const Node& node) { return node.transform == &target; });
    Node& node = known != nodes.end() ? *known : nodes.emplace_back(Node{target});
    if (wanted.channel == Channel::Position) {
        node.position = slot;
        rest = WithW(target.LocalPosition(), 0);
    } else if (wanted.channel == Channel::Scale) {
        node.scale = slot;
        rest = WithW(target.LocalScale(), 0);
    } else {
        node.rotation = slot;
        rest = AsNumbers(target.LocalRotation());
        slots[slot].isRotation = true;
    }
}

void Pose::Mix(const AnimatorGraph::Motion& motion, float time, float weight) {
    const std::vector<AnimationClip::Track>& tracks = motion.clip->tracks;
    for (std::size_t track = 0; track < tracks.size(); ++track) {
        if (motion.slots[track] < 0) continue;
        Slot& slot = slots[motion.slots[track]];
        const Vector4 sample = tracks[track].Sample(time);
        // q and -q are the same rotation but would cancel out in a sum, so a sample on the far
        // side is negated.
        const bool opposed = slot.isRotation && Dot(slot.mix, sample) < 0;
        slot.mix = slot.mix + sample * (opposed ? -weight : weight);
        slot.mixWeight += weight;
    }
}

void Pose::FinishLayer(int layer, float weight, bool additive) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Slot& slot = slots[i];
        if (slot.mixWeight == 0) continue;
        // If a voice at weight 0.5 has the layer's only clip, the division below restores the
        // clip's full value, while `share` lets it cover just half of what the earlier layers
        // made.
        const float share = slot.mixWeight * weight;
        // Cleared even for a slot that the mask shuts out, or its sum would leak into the next
        // layer.
        const Vector4 mix = std::exchange(slot.mix, {}) * (1 / std::exchange(slot.mixWeight, 0.0f));
        if (!masks[layer][i]) continue;

        slot.driven = true;
        if (!additive) {
            const bool opposed = slot.isRotation && Dot(slot.value, mix) < 0;
            slot.value = slot.value * (1 - share) + mix * (opposed ? -share : share);
        } else if (slot.isRotation) {
            // The turn from rest to the mix, shrunk towards no turn at all by `share`, is added to
            // what the layers before made.
            const Quaternion change = Inverse(AsRotation(slot.rest)) * AsRotation(mix);
            slot.value = AsNumbers(AsRotation(slot.value) * Lerp(Quaternion::Identity, change, share));
        } else {
            // With rest 1, mix 3 and share 0.5, a value of 5 becomes 6.
            slot.value = slot.value + (mix - slot.rest) * share;
        }
    }
}

void Pose::Write(const Node& node) const {
    Transform* transform = node.transform.Get();
    if (!transform) return;
    // A channel with no slot has index -1 and keeps what the transform holds now.
    transform->SetLocalPose(node.position < 0 ? transform->LocalPosition() : XYZ(slots[node.position].value),
                            node.rotation < 0 ? transform->LocalRotation() : AsRotation(slots[node.rotation].value),
                            node.scale < 0 ? transform->LocalScale() : XYZ(slots[node.scale].value));
}

void Pose::Apply() {
    for (const Node& node : nodes) Write(node);
    // Once a member is back at rest it is left alone, so that scripts can set it between clips.
    for (const auto& [binding, index] : members) {
        const Slot& slot = slots[index];
        // `wasDriven` allows one more write after the last driven round, which puts the rest value
        // back.
        if (!binding || !(slot.driven || slot.wasDriven)) continue;
        World::Guarded(nullptr, [&] { binding.Set(AsValue(slot.value, binding.ValueType())); });
    }
    for (Slot& slot : slots) {
        slot.value = slot.rest;
        slot.wasDriven = std::exchange(slot.driven, false);
    }
}

}  // namespace engine
