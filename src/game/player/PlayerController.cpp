/*
 * Runs the player in two stages that communicate through the shared player assets. OnFrame reads
 * input, settles whether she is grounded, and builds up momentum step by step from steering,
 * pushes, gravity, root motion and the jump mode; it ends by storing the frame's displacement in
 * playerPosition. OnLateFrame then finds the floor, moves the capsule by that displacement and
 * applies the stored rotation. The floor found there feeds the grounding test of the next frame.
 * Since the steps pass momentum and grounding on to each other, their order matters.
 */
#include "game/player/PlayerController.h"

#include "engine/animation/Animator.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Gizmos.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "game/input/InputHandler.h"
#include "game/player/APowerWobblePoint.h"
#include "game/player/ButterflyZone.h"
#include "game/player/PlayerAnimation.h"
#include "game/player/PlayerAutoWalk.h"
#include "game/player/PlayerJumpingRoutine.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerPushForce.h"
#include "game/player/PlayerSounds.h"
#include "game/player/SwarmWarp.h"

using namespace engine;
using namespace Refactor;

namespace {

constexpr AnimatorId Singing("Singing");
// The comparison is strict, so an input of exactly 0.1 is still silence.
constexpr float SingingThreshold = 0.1f;
// Compared with a squared length, which saves a square root; it stands for about 0.71 units a
// second.
constexpr float MovingSpeedSquared = 0.5f;

/// The flying light begins to shine at this world height, and gains this share with each unit above it.
constexpr float LightStartHeight = 4, LightGainPerUnit = 0.15f;
/// While she stands, ground that the floor's probe finds further than this under her feet is not what holds her up.
constexpr float FloorBelowHer = 1;

}  // namespace

void PlayerController::Describe(TypeBuilder<PlayerController>& type) {
    type.Requires<CharacterController>();
    type.Field("playerState", &PlayerController::playerState);
    type.Field("playerVariables", &PlayerController::playerVariables);
    type.Field("enableMovement", &PlayerController::enableMovement);
    type.Field("playerMovementConfig", &PlayerController::playerMovementConfig);
    type.Field("playerMovementVariables", &PlayerController::playerMovementVariables);
    type.Field("floor", &PlayerController::floor);
    type.Field("enableJump", &PlayerController::enableJump);
    type.Field("playerJumpingConfig", &PlayerController::playerJumpingConfig);
    type.Field("playerJumpingVariables", &PlayerController::playerJumpingVariables);
    type.Field("jumpingRoutineScript", &PlayerController::jumpingRoutineScript);
    type.Field("overrideMaxFlyHeight", &PlayerController::overrideMaxFlyHeight);
    type.Field("flyingLight", &PlayerController::flyingLight);
    type.Field("enableButterflys", &PlayerController::enableButterflys);
    type.Field("buttonCoolDown", &PlayerController::buttonCoolDown);
    type.Field("enableSing", &PlayerController::enableSing);
    type.Field("singingAnimator", &PlayerController::singingAnimator);
    type.Field("enableSnap", &PlayerController::enableSnap);
    type.Field("snapParticlesPowerA", &PlayerController::snapParticlesPowerA);
    type.Field("aPowerWobblePoint", &PlayerController::aPowerWobblePoint);
    type.Field("enableMagnet", &PlayerController::enableMagnet);
    type.Field("activateObjects", &PlayerController::activateObjects);
    type.Field("deactivateObjects", &PlayerController::deactivateObjects);
    type.Field("powerBParticles", &PlayerController::powerBParticles);
    type.Field("snapParticlesPowerB", &PlayerController::snapParticlesPowerB);
    type.Field("armOverrideWeight", &PlayerController::armOverrideWeight);
    type.Field("bodyOverrideWeight", &PlayerController::bodyOverrideWeight);
    type.Field("movementInput", &PlayerController::movementInput);
    type.Field("singingInput", &PlayerController::singingInput);
    type.Field("jumpInput", &PlayerController::jumpInput);
    type.Field("buttonB", &PlayerController::buttonB);
    type.Field("buttonA", &PlayerController::buttonA);
    type.Field("buttonX", &PlayerController::buttonX);

    // A static member, so it is registered by its plain address and is one value for all
    // controllers.
    type.Field("isSwarm", &isSwarm).Transient();
    type.Property("IsMagnetOn", &PlayerController::IsMagnetOn);
    type.Property("IsSinging", &PlayerController::IsSinging);
    type.Property("CurrentGroundY", &PlayerController::CurrentGroundY);
    type.Method("StartAsButterflys", &StartAsButterflys);
    type.Method("APower", &PlayerController::APower);
    type.Method("MagnetPower", &PlayerController::MagnetPower);
    type.Method("ButterflyTransition", &PlayerController::ButterflyTransition);
}

// The order matters: GroundUpdate needs the capsule that FindPartners looks up and the momentum
// that ResetMotion clears. The first floor is taken with snap, since there is no earlier height to
// smooth from. The flight is refilled even with jumping disabled, so playerJumpingConfig must be
// set in either case.
void PlayerController::OnStart() {
    FindPartners();
    // The bundle refers to the same variables as the controller's own fields. What ReadInput
    // writes through it is what GetGravity and the jump modes later read from jumpInput and
    // movementInput.
    playerInput = {.movementInput = movementInput,
                   .jumpInput = jumpInput,
                   .singingInput = singingInput,
                   .buttonA = buttonA,
                   .buttonB = buttonB,
                   .buttonX = buttonX};
    playerInput.InitializeInput();
    ResetMotion();
    GroundUpdate(true);
    if (enableMagnet) InitializeBPower(false);
    flight.Refill(*playerJumpingConfig);
}

void PlayerController::FindPartners() {
    const Transform& transform = GetTransform();
    if (!flyingLight && transform.ChildCount() > 0) flyingLight = transform.Children().back()->GetComponent<Light>();
    // Remembers the light's own intensity as its full brightness. This has to happen before the
    // first frame, because HandleFlyMode overwrites the intensity with a share of this amount.
    if (flyingLight) flyingLightAmount = flyingLight->intensity;

    camTransform = Camera::Main()->GetTransform();
    sounds = GetComponent<PlayerSounds>();
    playerAnimation = GetComponent<PlayerAnimation>();

    inputHandler = InputHandler::Instance();
    // A missing handler is tolerated: ReadInput then resets the input each frame instead.
    if (inputHandler) inputHandler->Initialize();
    else Log::Warning("Could not find player input handler");

    characterController = GetComponent<CharacterController>();
    if (!characterController) Log::Warning("Player is missing a CharacterController component.");
}

void PlayerController::ResetMotion() {
    // An unset asset is replaced by a new one, so the steering code can rely on having somewhere
    // to keep its state.
    if (!playerMovementVariables) playerMovementVariables = Assets::Create<PlayerMoveVariables>(*this);
    if (playerMovementConfig) {
        PlayerMovement::InitializeMovementVariables(*playerMovementConfig, *playerMovementVariables, GetTransform());
    }
    if (playerJumpingVariables) playerJumpingVariables->ResetJumpVariables();
    playerVariables->playerPosition->Value = GetTransform().Position();
    playerVariables->momentum->Value = {};
}

void PlayerController::OnFrame() {
    const Transform& transform = GetTransform();
    PlayerVariables& variables = *playerVariables;
    // A true position only until Steer overwrites it. ReadInput passes it to the auto-walk, so it
    // has to be refreshed first.
    variables.playerPosition->Value = transform.Position();
    variables.playerRotation->Value = transform.Rotation();
    variables.playerForward->Value = transform.Forward();

    ReadInput();
    const Vector3 projectedInput = playerInput.GetProjectedMovementInput(camTransform->Forward());

    // Must come before Steer and ApplyMovement, which both branch on the grounding status.
    UpdateGrounding();
    Steer(projectedInput);
    // A mouth that is about to take the swarm holds her, or its throat's push would carry her out of its reach.
    if (!isSwarm || !SwarmWarp::HoldsTheSwarm())
        variables.momentum->Value += PlayerPushForce::GetForce(transform.Position());
    // Follows the push, so that the movement status takes pushed motion into account.
    ApplyMovement();
    AddRootMotion();
    if (enableJump) RunJumpMode(projectedInput);
    if (const auto& strength = playerJumpingVariables->strength)
        strength->Value = flight.Strength(*playerJumpingConfig);
    // Turns units a second into this frame's step: 6 at a frame time of 0.02 gives 0.12. It comes
    // after the jump mode, the last step here that may alter the momentum. OnLateFrame consumes
    // the result.
    variables.playerPosition->Value = variables.momentum->Value * Time::Delta();

    if (enableSing) singingAnimator->SetBool(Singing, IsSinging());
    RunPowers();
}

// The floor is looked up before the capsule moves, so MoveOntoFloor can measure its correction
// from her present height. The valid position is noted last and so includes this frame's move.
void PlayerController::OnLateFrame() {
    GroundUpdate(false);
    MoveOntoFloor();
    GetTransform().SetRotation(playerVariables->playerRotation->Value);
    if (ButterflyZone::ValidPos()) lastValidPos = GetTransform().Position();
}

void PlayerController::OnDrawGizmos() {
    constexpr float FacingLength = 20;
    Gizmos::SetColor(Color::Green);
    Gizmos::DrawRay(GetTransform().Position(), GetTransform().Forward() * FacingLength);
}

bool PlayerController::IsWarping() { return isSwarm && SwarmWarp::Warping; }

bool PlayerController::IsSinging() const { return singingInput->Value > SingingThreshold; }

// Narrows the enabled abilities by form: a swarm can neither sing nor use the magnet, and while it
// warps it can't move or jump either. The auto-walk comes last, so that it can override whatever
// the handler or the fallback produced.
void PlayerController::ReadInput() {
    if (inputHandler) {
        const bool warping = IsWarping(), human = !isSwarm;
        inputHandler->GetInput(playerInput, enableJump && !warping, enableMovement && !warping, enableSing && human,
                               enableSnap, enableMagnet && human, enableButterflys);
    } else {
        playerInput.InitializeInput();
        buttonX->Value = false;
    }
    PlayerAutoWalk::GetInput(playerInput, playerVariables->playerPosition->Value);
}

void PlayerController::UpdateGrounding() {
    // Either source is enough. The float grid flag dates from the floor update of the previous
    // late frame. Only Grounded and Jumping are assigned here, never Crouched.
    const bool grounded = floor.groundedOnFloatGrid || characterController->IsGrounded();
    playerState->groundingStatus = grounded ? GroundingStatus::Grounded : GroundingStatus::Jumping;

    // One frame's fall is kept, to hold her against the ground.
    float& rise = playerVariables->momentum->Value.y;
    // With gravity at -20 and a frame of 0.02 the limit is -0.4: a landing at -12 is cut to -0.4,
    // while an upward 3 is kept.
    if (grounded) rise = Math::Max(rise, GetGravity() * Time::Delta());
}

void PlayerController::Steer(Vector3 projectedInput) {
    PlayerVariables& variables = *playerVariables;
    // Her capsule's skin can rest on the rim of a top that the narrower probe passes beside, finding the top's sloping
    // side far below: walked on as that slope, the way onto the top would be too steep to take a step.
    const bool onARim = playerState->IsGrounded() && GetTransform().Position().y - floor.Height() > FloorBelowHer;
    // With her at height 5 and the floor found at 3.5, the gap of 1.5 exceeds 1, so she walks as
    // if on level ground; at 4.5 the floor's own normal is used. The result sits in playerPosition
    // only until OnFrame stores the displacement there.
    variables.playerPosition->Value = PlayerMovement::CalculateMovement(
        onARim ? Vector3::Up : floor.smoothFloorNormal, *characterController, variables, *playerMovementConfig,
        *playerMovementVariables, *playerState, projectedInput);
    variables.playerRotation->Value = PlayerMovement::CalculateRotation(
        *characterController, variables, *playerMovementConfig, *playerMovementVariables, movementInput->Value);
}

// Gliding takes both a flight and a stick off centre; letting go of the stick brings back the
// normal multiplier. HandleFlyMode sets flying only after UpdateGrounding and ApplyMovement have
// asked for gravity, so in that mode those two follow the flight as the frame before left it.
float PlayerController::GetGravity() const {
    const bool gliding = LengthSquared(movementInput->Value) > 0 && playerJumpingVariables->flying->Value;
    const auto multiplier =
        gliding ? playerJumpingConfig->flyGravityMultiplier : playerMovementConfig->gravityMultiplier;
    return multiplier->Value * Physics::Gravity.y;
}

void PlayerController::ApplyMovement() {
    Vector3& momentum = playerVariables->momentum->Value;
    // On the ground nothing is added, since UpdateGrounding has already limited the fall to one
    // frame's worth. In the air the speed builds up from frame to frame.
    if (!playerState->IsGrounded()) momentum.y += GetGravity() * Time::Delta();

    // The fall that holds her against the ground grows with the frame time, and must not pass for a walk.
    const Vector3 motion = playerState->IsGrounded() && momentum.y < 0 ? Horizontal(momentum) : momentum;
    // On the ground a momentum of (0.3, -0.8, 0) counts as 0.09 and is Idle; with the fall
    // included it would be 0.73 and pass for Moving.
    playerState->movementStatus =
        LengthSquared(motion) > MovingSpeedSquared ? MovementStatus::Moving : MovementStatus::Idle;
}

// Discards the vertical momentum, gravity included, and lets the animation supply it, while the
// horizontal parts add up: (2, -3, 1) with an animation velocity of (0, 0, 1) becomes (2, 0, 2).
// The jump mode runs afterwards, so it works on this result.
void PlayerController::AddRootMotion() {
    if (!playerAnimation->HasRootMotion()) return;
    Vector3& momentum = playerVariables->momentum->Value;
    momentum = Horizontal(momentum) + playerAnimation->Velocity();
}

// Both known modes return from within the switch, so the error is reached only by a value outside
// the enum.
void PlayerController::RunJumpMode(Vector3 projectedInput) {
    switch (playerJumpingConfig->jumpMode) {
        case PlayerJumpConfig::JumpMode::Flying: return HandleFlyMode();
        case PlayerJumpConfig::JumpMode::Legacy: return HandleLegacyMode(projectedInput);
    }
    Log::Error("Invalid jump mode");
}

// An override replaces the configured height outright, even when it is lower. The range correction
// in PlayerJumpConfig doesn't apply to it.
float PlayerController::MaxFlyHeight() const {
    return overrideMaxFlyHeight ? overrideMaxFlyHeight->Value : playerJumpingConfig->maxHeight;
}

void PlayerController::HandleFlyMode() {
    const PlayerFlight::Result result = flight.Update({.config = *playerJumpingConfig,
                                                       .capsule = *characterController,
                                                       .ceilingLayers = playerVariables->collisionLayers,
                                                       .buttonHeld = jumpInput->Value,
                                                       .grounded = playerState->IsGrounded(),
                                                       .base = GetCharacterControllerBottom().y,
                                                       .groundY = floor.Height() - characterController->Radius(),
                                                       .maxHeight = MaxFlyHeight(),
                                                       .gravity = GetGravity()},
                                                      playerVariables->momentum->Value.y);
    playerJumpingVariables->flying->Value = result.flying;
    // Takes effect within the same frame. Were she still marked as grounded, MoveOntoFloor could
    // pull her back to the floor on the float grid and cancel the lift-off.
    if (result.lifted) playerState->groundingStatus = GroundingStatus::Jumping;
    if (result.rising) playerAnimation->targetPlayerAnimationState->animState = AnimState::Fly;

    // The light is optional, so anything that must run without one belongs above this line.
    if (!flyingLight) return;
    // At a flight height of 8 the glow is (8 - 4) * 0.15 = 0.6, and its square gives 36% of the
    // remembered intensity. Full brightness comes at about 10.7.
    const float glow =
        playerState->IsGrounded() ? 0 : Math::Clamp01((flight.Height() - LightStartHeight) * LightGainPerUnit);
    flyingLight->intensity = Math::Square(glow) * flyingLightAmount;
}

// Starts one jump for each press. The jumping flag stays up until the button is released and she
// is grounded, so holding the button through a landing doesn't start another jump. The frame that
// clears the flag starts none either; a new press has to be seen in a later frame.
void PlayerController::HandleLegacyMode(Vector3 scaledMovementInput) {
    const bool held = jumpInput->Value;
    // Passed on before Jump is called, so the routine starts out with the current state of the
    // button.
    jumpingRoutineScript->jumpHeld = held;
    if (jumping) {
        jumping = held || !playerState->IsGrounded();
    } else if (held) {
        jumping = true;
        jumpingRoutineScript->Jump(scaledMovementInput);
    }
    jumpingRoutineScript->UpdateFlying();
}

// Momentum goes along with the collision layers, so in the late frame the floor sees this frame's
// final velocity and not the one before it.
void PlayerController::GroundUpdate(bool snap) {
    floor.Update(*characterController, playerVariables->collisionLayers, playerVariables->momentum->Value, snap);
}

// Moves her by the frame's displacement and corrects it against the floor. The grounding status
// was settled in OnFrame, but the float grid flag is fresh from GroundUpdate, so both are tested:
// a lift-off in this frame has to escape the pull to the floor.
void PlayerController::MoveOntoFloor() {
    Vector3& displacement = playerVariables->playerPosition->Value;
    const float toFloor = floor.Height() - GetTransform().Position().y;
    if (playerState->IsGrounded() && floor.groundedOnFloatGrid) {
        // The correction works in both directions, which holds her to the floor on the way up and
        // on the way down.
        characterController->Move(displacement + Vector3::Up * toFloor);
    } else {
        // Off the grid the floor only limits the fall. At height 5 over a floor at 4.9, a step of
        // -0.3 is cut to -0.1, while a rise of 0.2 passes unchanged. Since displacement is a
        // reference, the shortened step is also what playerPosition holds afterwards.
        displacement.y = Math::Max(displacement.y, toFloor);
        characterController->Move(displacement);
    }
}

// The offset is worked out in local space before the transform is applied. A centre at height 1
// and a capsule height of 2 give local height 0, level with her own origin.
Vector3 PlayerController::GetCharacterControllerBottom() const {
    return GetTransform().TransformPoint(characterController->Center() +
                                         Vector3::Down * (characterController->Height() / 2));
}

Vector3 PlayerController::GetCharacterControllerCenter() const {
    return GetTransform().TransformPoint(characterController->Center());
}
