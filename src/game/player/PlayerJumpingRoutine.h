#pragma once

#include "engine/scene/SceneObject.h"
#include "game/player/PlayerAssets.h"

namespace engine {
class CharacterController;
}

class PlayerAnimation;
class PlayerController;

/// The legacy jump: a crouch, then a low or a high jump by how long the button was held. The animator's root motion
/// does the lifting, so this mostly waits for its states.
class PlayerJumpingRoutine : public engine::Component {
public:
    // The same assets as the controller's.
    engine::Ref<Refactor::PlayerVariables> playerVariables;
    engine::Ref<Refactor::PlayerState> playerState;
    engine::Ref<Refactor::PlayerJumpVariables> playerJumpVariables;
    engine::Ref<Refactor::PlayerJumpConfig> playerJumpConfig;
    engine::Ref<Refactor::PlayerMoveConfig> playerMoveConfig;
    bool jumpHeld = false;

    static void Describe(engine::TypeBuilder<PlayerJumpingRoutine>& type);

    void OnStart();
    void OnDisable() { UseFlySpeed(false); }

    /// Does nothing while she jumps or flies. `input` is the stick as a world vector.
    void Jump(engine::Vector3 input);
    /// Outside a jump, notes when a fall becomes a flight and when that ends.
    void UpdateFlying();

private:
    engine::Routine RunJump(engine::Vector3 input);
    /// Ends a jump that has landed before its animation has.
    engine::Routine CancelOnLanding();
    /// Where a jump that is begun in the air starts from instead.
    std::optional<float> LaunchHeightInAir() const;
    void Launch(bool jumpHigh, engine::Vector3 input);
    void UseFlySpeed(bool flying);

    float Height() const { return GetTransform().Position().y; }
    /// From her origin down to where the capsule rests, unscaled.
    float FootDepth() const;
    bool HasDroppedFrom(float startHeight) const;
    Refactor::AnimState AnimatorState() const;

    engine::Ref<PlayerAnimation> playerAnimation;
    engine::Ref<engine::CharacterController> characterController;
    engine::Ref<PlayerController> playerController;
    engine::RoutineHandle jumpRoutine, cancelJumpRoutine;
    engine::Ref<Refactor::FloatVariable> groundSpeed;  ///< Set while the fly speed stands in for it.
};
