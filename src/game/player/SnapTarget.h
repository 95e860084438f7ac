#pragma once

#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace engine {
class StateMachine;
}

/// Something that her snap acts on. Asked at a snap, each says whether it takes the snap or waits for something first;
/// `SnapAnswer` shows her which. A target may hear of the snap before or after it is asked, so what it said at the end
/// of the frame before counts as well.
class SnapTarget : public engine::Component {
public:
    enum class Answer { None, Waits, Takes };

    struct Verdict {
        Answer answer = Answer::None;
        engine::Ref<SnapTarget> target;  ///< The first that gave the answer.
    };

    static void Describe(engine::TypeBuilder<SnapTarget>& type);

    /// What a snap by her now meets: a target that takes it, or else one that waits, or else nothing.
    static Verdict Judge();
    /// Each target that waits shows her that it cannot take the snap yet.
    static void RefuseAll();

    void OnEnable();
    void OnLateFrame() { lastAnswer = Meets(); }
    void OnDisable();

    /// Where a snap that it takes goes to.
    virtual engine::Vector3 Aim() const;
    /// What a snap by her now would meet here.
    virtual Answer Meets() const = 0;

protected:
    /// Shows her, where she snapped at it, that it cannot take a snap yet.
    virtual void Refuse() {}

private:
    static inline std::vector<engine::Ref<SnapTarget>> targets;  ///< Those that are switched on.

    Answer lastAnswer = Answer::None;
};

/// A lamp, a chime or whatever takes a snap while the `StateMachine` beside it is in one of `takesIn`: the state that
/// it is in while she is within reach, and reads the snap in.
class SnapStates : public SnapTarget {
public:
    std::vector<std::string> takesIn{"Near"};
    engine::Ref<engine::Transform> aim;  ///< Optional.

    static void Describe(engine::TypeBuilder<SnapStates>& type);

    void OnStart();

    engine::Vector3 Aim() const override;
    Answer Meets() const override;

private:
    engine::Ref<engine::StateMachine> machine;
};
