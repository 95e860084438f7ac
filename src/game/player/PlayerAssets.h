#pragma once

#include "engine/scene/Layer.h"
#include "game/values/Variables.h"

// The player's tuning and state. They are assets so that animation, sound, camera and puzzles can read them without
// knowing the controller, and they keep their values from scene to scene.
namespace Refactor {

enum class GroundingStatus { Grounded = 0, Crouched = 1, Jumping = 2 };
enum class MovementStatus { Idle = 0, Moving = 1 };
enum class AnimState { Unknown = -1, Idle = 0, Move = 1, Sing = 2, Boost = 3, Jump = 4, Fly = 5 };

void Describe(engine::TypeBuilder<GroundingStatus>& type);
void Describe(engine::TypeBuilder<MovementStatus>& type);
void Describe(engine::TypeBuilder<AnimState>& type);

class PlayerState : public ExpandableAsset {
public:
    GroundingStatus groundingStatus = GroundingStatus::Grounded;
    MovementStatus movementStatus = MovementStatus::Idle;

    static void Describe(engine::TypeBuilder<PlayerState>& type);

    bool IsGrounded() const { return groundingStatus == GroundingStatus::Grounded; }
};

class PlayerVariables : public ExpandableAsset {
public:
    /// A position only early in the controller's frame. From then on it is the displacement of that frame.
    engine::Ref<Vector3Variable> playerPosition;
    engine::Ref<Vector3Variable> playerForward;
    engine::Ref<QuaternionVariable> playerRotation;  ///< The facing she will have at the end of the frame.
    engine::Ref<Vector3Variable> momentum;           ///< Units a second.
    engine::LayerMask collisionLayers = engine::LayerMask::All();  ///< What counts as floor and ceiling.

    static void Describe(engine::TypeBuilder<PlayerVariables>& type);
};

class PlayerAnimationState : public ExpandableAsset {
public:
    AnimState animState = AnimState::Unknown;

    static void Describe(engine::TypeBuilder<PlayerAnimationState>& type);
};

class PlayerMoveConfig : public ExpandableAsset {
public:
    engine::Ref<BoolVariable> enableMovement;      ///< Off, she ignores the stick but still falls and is pushed.
    engine::Ref<FloatVariable> targetMoveSpeed;    ///< Her top speed.
    engine::Ref<FloatVariable> movementSharpness;  ///< How briskly she speeds up and stops.
    engine::Ref<FloatVariable> turnSharpness;      ///< How briskly she turns to where she is going.
    engine::Ref<FloatVariable> gravityMultiplier;  ///< In the air, unless she glides.

    static void Describe(engine::TypeBuilder<PlayerMoveConfig>& type);
};

class PlayerMoveVariables : public ExpandableAsset {
public:
    engine::Ref<Vector3Variable> movementDirection;  ///< The velocity that the stick asks for.
    engine::Ref<FloatVariable> currentMoveSpeed;
    engine::Ref<FloatVariable> currentMoveMagnitude;  ///< The share of that speed that is asked for.
    engine::Ref<Vector3Variable> turnDirectionSmoothed;
    engine::Ref<FloatVariable> turnAngleSmoothed;  ///< Degrees by which that direction trails her facing.

    static void Describe(engine::TypeBuilder<PlayerMoveVariables>& type);

    void ResetVariables();
};

class PlayerJumpConfig : public ExpandableAsset {
public:
    enum class JumpMode { Legacy = 0, Flying = 1 };

    JumpMode jumpMode = JumpMode::Flying;
    engine::Ref<FloatVariable> flySpeed;              ///< Top speed in a legacy flight.
    engine::Ref<FloatVariable> flyTolerance;          ///< From this height a legacy fall is a flight.
    engine::Ref<FloatVariable> flyGravityMultiplier;  ///< While she flies with the stick off centre.

    // The legacy mode.
    float highJumpHoldTime = 0.25f;
    float maxCrouchTime = 0.3f;
    engine::Ref<IntVariable> smallJumpForward;  ///< The push of a low jump at full stick.

    // The flying mode.
    float maxHeight = 28;
    float flyUpSpeed = 0.5f;    ///< The share of `maxHeight` that the pulley rises each second.
    float flySmoothing = 2;     ///< Seconds by which she trails the pulley.
    float flyEnergy = 3;        ///< Seconds of lift; zero or less for no limit.
    float flyRechargeTime = 0;  ///< Seconds on the ground to get all of that back.

    static void Describe(engine::TypeBuilder<PlayerJumpConfig>& type);

    void OnAfterRead();
};

void Describe(engine::TypeBuilder<PlayerJumpConfig::JumpMode>& type);

class PlayerJumpVariables : public ExpandableAsset {
public:
    bool jumping = false;                 ///< A legacy jump is under way.
    engine::Ref<BoolVariable> flying;     ///< Also true in a long fall.
    engine::Ref<FloatVariable> strength;  ///< Optional: the share of her flight's strength that is left, 0 to 1.

    static void Describe(engine::TypeBuilder<PlayerJumpVariables>& type);

    void ResetJumpVariables();
};

}  // namespace Refactor
