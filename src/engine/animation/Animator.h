#pragma once

#include <memory>
#include <optional>

#include "engine/animation/StateBehaviour.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class AnimatorGraph;
class GraphPlayer;

/// Plays an animator graph on the objects below it: their poses, and any described member that a clip drives.
///
/// A parameter, state or layer that the graph lacks is ignored with one warning, and reads as zero.
class Animator : public Component {
public:
    Ref<AnimatorGraph> graph;
    float speed = 1;  ///< Scales the time of every state and blend.
    /// Root motion moves this object, unless one of its components has `OnAnimatorMove`.
    bool applyRootMotion = false;

    Animator();
    ~Animator() override;

    static void Describe(TypeBuilder<Animator>& type);
    static constexpr int StringToHash(std::string_view name) { return AnimatorId(name).hash; }

    void OnAnimate();

    bool HasGraph() const { return static_cast<bool>(graph); }

    bool GetBool(AnimatorId parameter);
    int GetInteger(AnimatorId parameter);
    float GetFloat(AnimatorId parameter);
    void SetBool(AnimatorId parameter, bool value);
    void SetInteger(AnimatorId parameter, int value);
    void SetFloat(AnimatorId parameter, float value);
    /// A trigger stays set until a transition that tests it is taken.
    void SetTrigger(AnimatorId parameter);
    void ResetTrigger(AnimatorId parameter);

    /// -1 if the graph has no such layer.
    int GetLayerIndex(std::string_view name);
    float GetLayerWeight(int layer);
    /// Clamped to 0..1.
    void SetLayerWeight(int layer, float weight);

    /// Cuts to the first state of that name, at the next step. Without a time, a state that already plays goes on.
    void Play(AnimatorId state, std::optional<float> normalizedTime = {});
    /// Holds every state where it is for the next step, so that a change of direction starts from the pose shown.
    void StopPlayback();
    /// During a blend, the state that is being entered.
    AnimatorStateInfo CurrentState(int layer = 0);

    /// The root motion of the latest step, in world units a second.
    Vector3 Velocity() const { return velocity; }

private:
    /// Null without a graph. Made at first use, which may be before `OnCreate`.
    GraphPlayer* Player();
    /// `Play` for bindings, which know no default arguments.
    void PlayOn(AnimatorId state) { Play(state); }
    void ApplyRootMotion(Vector3 localStep);

    std::unique_ptr<GraphPlayer> player;
    Vector3 velocity;
};

}  // namespace engine
