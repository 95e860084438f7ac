#pragma once

#include "engine/animation/AnimatorGraph.h"
#include "engine/scene/Binding.h"

namespace engine {

/// The values of a graph's slots for one animator: mixed from clips a layer at a time, then written to the scene.
/// What no clip drives goes back to the value it had when the pose was made.
class Pose {
public:
    /// Logs an error for each slot that names nothing at or below `root`, and leaves it out.
    Pose(const AnimatorGraph& graph, Transform& root);

    /// Adds a clip to the mix of the layer in hand. The weights of a layer sum to one at most.
    void Mix(const AnimatorGraph::Motion& motion, float time, float weight);
    /// Lays that mix over the layers before it.
    void FinishLayer(int layer, float weight, bool additive);
    /// Writes the result and starts afresh.
    void Apply();

private:
    struct Slot {
        Vector4 rest, value, mix;
        float mixWeight = 0;
        bool isRotation = false;
        bool driven = false, wasDriven = false;
    };

    struct Node {
        Ref<Transform> transform;
        int position = -1, rotation = -1, scale = -1;
    };

    struct Member {
        MemberBinding binding;
        int slot;
    };

    void Bind(const AnimatorGraph::Slot& wanted, int slot, Transform& target);
    void Write(const Node& node) const;

    std::vector<Slot> slots;
    std::vector<Node> nodes;
    std::vector<Member> members;
    std::vector<std::vector<bool>> masks;  ///< For each layer, the slots that it may drive.
};

}  // namespace engine
