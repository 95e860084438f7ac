#pragma once

#include "core/events/Event.h"
#include "engine/math/Curve.h"
#include "engine/scene/SceneObject.h"
#include "game/input/PlayerInput.h"
#include "game/player/PlayerAssets.h"
#include "game/player/PlayerFlight.h"
#include "game/player/PlayerFloor.h"

namespace engine {
class Animator;
class CharacterController;
class Light;
class ParticleSystem;
}  // namespace engine

namespace Refactor {
class InputHandler;
}

class APowerWobblePoint;
class PlayerAnimation;
class PlayerJumpingRoutine;
class PlayerSounds;

/// The heroine. Each frame it turns her input into momentum, facing and powers; after the frame it moves her and
/// keeps her on her `PlayerFloor`. What it works out lives in the shared player assets.
///
/// Others rely on the order of her children: child 0 is the body, which the camera looks at, and child 1 holds the two
/// lights that travel through pipes. An unset `flyingLight` is looked for on her last child.
class PlayerController : public engine::Component {
public:
    using PlayerButterflyChange = VelmoraCore::Utility::Handler<>;
    using PlayerSpellSend = VelmoraCore::Utility::Handler<bool>;

    /// Outlives the scene.
    static inline bool isSwarm = false;
    /// Raised by each change of form, but not by `StartAsButterflys`: read `isSwarm` when you subscribe.
    static inline VelmoraCore::Utility::Event<> OnPlayerButterflyChange;
    /// Raised by each snap in either form, with whether she is a swarm.
    static inline VelmoraCore::Utility::Event<bool> OnPlayerSpellSend;

    engine::Ref<Refactor::PlayerState> playerState;
    engine::Ref<Refactor::PlayerVariables> playerVariables;

    // Walking.
    bool enableMovement = true;
    engine::Ref<Refactor::PlayerMoveConfig> playerMovementConfig;
    engine::Ref<Refactor::PlayerMoveVariables> playerMovementVariables;
    PlayerFloor floor;

    // Jumping and flying.
    bool enableJump = true;
    engine::Ref<Refactor::PlayerJumpConfig> playerJumpingConfig;
    engine::Ref<Refactor::PlayerJumpVariables> playerJumpingVariables;
    engine::Ref<PlayerJumpingRoutine> jumpingRoutineScript;
    engine::Ref<Refactor::FloatVariable> overrideMaxFlyHeight;  ///< Optional.
    engine::Ref<engine::Light> flyingLight;                     ///< Optional; brightens with height.
    bool jumping = false;      ///< A legacy jump has begun, and its button has not been let go on the ground.
    bool touchFlying = false;  ///< Set by swipes.

    // The swarm.
    bool enableButterflys = true;
    float buttonCoolDown = 1.5f;  ///< Seconds between changes of form.

    // Singing.
    bool enableSing = true;
    engine::Ref<engine::Animator> singingAnimator;

    // The snap.
    bool enableSnap = true;
    engine::Ref<engine::ParticleSystem> snapParticlesPowerA;
    engine::Ref<APowerWobblePoint> aPowerWobblePoint;

    // The magnet.
    bool enableMagnet = true;
    std::vector<engine::Ref<engine::Transform>> activateObjects, deactivateObjects;  ///< While it is on.
    engine::Ref<engine::ParticleSystem> powerBParticles, snapParticlesPowerB;
    /// Layer weights over the second after it goes off (the arm) or on (the body).
    engine::Curve armOverrideWeight, bodyOverrideWeight;

    // Where the input of each frame is put.
    engine::Ref<Refactor::Vector2Variable> movementInput;
    engine::Ref<Refactor::FloatVariable> singingInput;
    engine::Ref<Refactor::BoolVariable> jumpInput, buttonB, buttonA, buttonX;

    static void Describe(engine::TypeBuilder<PlayerController>& type);

    static bool IsASwarmOfButterflys() { return isSwarm; }
    /// For a level that she enters as a swarm.
    static void StartAsButterflys() { isSwarm = true; }

    void OnStart();
    void OnFrame();
    void OnLateFrame();
    void OnDrawGizmos();

    /// The snap.
    void APower();
    /// Switches the magnet on or off.
    void MagnetPower();
    /// Changes her form, whatever the cool-down.
    void ButterflyTransition();

    bool IsMagnetOn() const { return isPowerB; }
    bool IsSinging() const;

    float CurrentGroundY() const { return floor.Height(); }
    engine::Vector3 CurrentGroundNormal() const { return floor.smoothFloorNormal; }
    bool DebugOnFloatGrid() const { return floor.IsFloatGrid(); }
    engine::Vector3 GetCharacterControllerBottom() const;
    engine::Vector3 GetCharacterControllerCenter() const;
    /// Negative; gentler while she glides.
    float GetGravity() const;

    /// Lets gravity act, and notes whether she is moving.
    void ApplyMovement();
    /// Finds the floor; with `snap`, without smoothing.
    void GroundUpdate(bool snap);

private:
    static constexpr int armOverrideIndex = 5, bodyOverrideIndex = 4;

    static void SetIsASwarmOfButterflys(bool swarm);
    static bool IsWarping();

    void FindPartners();
    void ResetMotion();
    void ReadInput();
    void UpdateGrounding();
    void Steer(engine::Vector3 projectedInput);
    void AddRootMotion();
    void RunJumpMode(engine::Vector3 projectedInput);
    void HandleFlyMode();
    void HandleLegacyMode(engine::Vector3 scaledMovementInput);
    float MaxFlyHeight() const;
    void MoveOntoFloor();

    // In PlayerPowers.cpp.
    void RunPowers();
    void InitializeBPower(bool enable);
    void DeactiveMagnet();
    engine::Routine MagnetCheck();
    void AdvanceOverrideLayer(int layer, const engine::Curve& curve, float& time, float& weight);
    engine::Routine BlockXButton(bool moveBack);
    engine::Routine MoveBack();
    /// Turns her at once to face level along `way`; a way straight up or down leaves her as she was.
    void FaceAlong(engine::Vector3 way);

    PlayerInput playerInput;
    PlayerFlight flight;
    float flyingLightAmount = 0;

    engine::Ref<Refactor::InputHandler> inputHandler;
    engine::Ref<engine::CharacterController> characterController;
    engine::Ref<PlayerAnimation> playerAnimation;
    engine::Ref<PlayerSounds> sounds;
    engine::Ref<engine::Transform> camTransform;

    bool isPowerB = false;
    engine::RoutineHandle magnetCheck;  ///< Of the magnet as it was last switched on.
    float timeBody = 0, timeArm = 0;
    float armOverrideWeightValue = 0, bodyOverrideWeightValue = 0;

    bool xButtonBlocked = false;
    engine::Vector3 lastValidPos;  ///< Where she last was outside every butterfly zone.
};
