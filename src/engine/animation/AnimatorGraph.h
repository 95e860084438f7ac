#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/animation/StateBehaviour.h"

namespace engine {

/// The states, transitions and layers that animators play. docs/animation.md has the format.
/// Its pieces name each other by index, with -1 for none.
class AnimatorGraph : public Asset {
public:
    /// Bools, integers and triggers are held as floats too.
    struct Parameter {
        AnimatorId name;
        float initial = 0;
        bool isTrigger = false;
    };

    /// Something that a clip drives. Tracks that drive the same thing share a slot.
    struct Slot {
        std::string node;
        AnimationClip::Channel channel;
        std::string member;

        bool operator==(const Slot&) const = default;
    };

    /// A clip in its place in a state's blend.
    struct Motion {
        Ref<AnimationClip> clip;
        float threshold = 0;
        std::vector<int> slots;  ///< One for each track.
        int rootTrack = -1;      ///< The track that moves the object in place of posing it.
    };

    struct Condition {
        enum class Test { Equal, NotEqual, Greater, Less };

        int parameter = -1;
        Test test = Test::NotEqual;
        float operand = 0;

        bool Holds(float value) const;
    };

    struct Transition {
        int to = -1;
        std::vector<Condition> conditions;
        std::optional<float> exitTime;  ///< Not before this normalised time.
        float duration = 0.15f;
    };

    struct Event {
        float time = 0;  ///< Normalised.
        std::string method;
        Value argument;
    };

    struct State {
        AnimatorId name;
        std::vector<Motion> motions;  ///< In order of threshold; with none, the layers below show through.
        bool loop = true;
        float speed = 1;
        int blendBy = -1, speedBy = -1, timeBy = -1, offsetBy = -1;
        std::vector<Transition> transitions;
        std::vector<Event> events;
        std::vector<int> behaviours;
    };

    struct Layer {
        std::string name;
        float weight = 1;
        bool additive = false;
        std::vector<std::string> mask;  ///< If any: it drives only these nodes and those below them.
        std::vector<State> states;      ///< It starts in the first.
        std::vector<Transition> anyState;
    };

    std::vector<Parameter> parameters;
    std::vector<Layer> layers;
    std::vector<Slot> slots;
    std::vector<std::unique_ptr<StateBehaviour>> behaviours;  ///< What each animator copies.

    static void Describe(TypeBuilder<AnimatorGraph>& type);

    int FindParameter(AnimatorId name) const;
};

}  // namespace engine
