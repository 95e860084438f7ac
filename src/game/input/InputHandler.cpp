/*
 * Passes the mapped player's actions on to the game and runs the vibrations. `OnCreate` keeps one
 * handler, whose `Initialize` finds the player and registers callbacks. These only fill fields for
 * debugging, while `GetInput` polls the player itself, and polling needs `Initialize` to have run.
 * A continuous vibration consists of `vibratingOn` and a subscription to `vibrateEvent`:
 * `StartVibration` sets both, `OnFrame` invokes the event when a chunk runs out, and
 * `StopVibration` clears both.
 */
#include "game/input/InputHandler.h"

#include "engine/assets/Scenes.h"
#include "engine/input/Haptics.h"
#include "engine/input/InputPlayer.h"
#include "engine/input/Pads.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/SavingAndLoading.h"
#include "game/input/PlayerInput.h"

using namespace engine;

namespace Refactor {
namespace {

/// She has not yet learnt to sing in the first hub.
constexpr int SceneWithoutSinging = 2;
// The length of one chunk of a continuous vibration.
constexpr float ChunkSeconds = 5;

// Any kind other than the two named here is reported as a disconnection under way.
const char* Headline(PadEvent::Kind kind) {
    if (kind == PadEvent::Kind::Connected) return "A controller was connected! Name = ";
    return kind == PadEvent::Kind::Disconnected ? "A controller was disconnected! Name = "
                                                : "A controller is being disconnected! Name = ";
}

}  // namespace

void InputHandler::Describe(TypeBuilder<InputHandler>& type) {
    type.Field("playerID", &InputHandler::playerID);
    type.Field("horizontalMovement", &InputHandler::horizontalMovement);
    type.Field("verticalMovement", &InputHandler::verticalMovement);
    type.Field("movementRight", &InputHandler::movementRight);
    type.Field("movementLeft", &InputHandler::movementLeft);
    type.Field("movementUp", &InputHandler::movementUp);
    type.Field("movementDown", &InputHandler::movementDown);
    type.Field("leftShoulderTwoPressed", &InputHandler::leftShoulderTwoPressed);
    type.Field("jumping", &InputHandler::jumping);
    type.Field("pressingBtnB", &InputHandler::pressingBtnB);
    type.Field("pressingBtnX", &InputHandler::pressingBtnX);
    type.Field("pressingBtnY", &InputHandler::pressingBtnY);
    type.Field("pressingBtnA", &InputHandler::pressingBtnA);
    type.Field("jump", &InputHandler::jump);
    type.Field("horizontalSpell", &InputHandler::horizontalSpell);
    type.Field("verticalSpell", &InputHandler::verticalSpell);
    type.Field("leftShoulderTwo", &InputHandler::leftShoulderTwo);
    type.Field("btnB", &InputHandler::btnB);
    type.Field("btnX", &InputHandler::btnX);
    type.Field("btnY", &InputHandler::btnY);
    type.Field("btnA", &InputHandler::btnA);
    type.Field("btnStart", &InputHandler::btnStart);
    type.Field("btnSelect", &InputHandler::btnSelect);
    type.Field("btnDPadUp", &InputHandler::btnDPadUp);
    type.Field("btnDPadDown", &InputHandler::btnDPadDown);
    type.Field("btnDPadLeft", &InputHandler::btnDPadLeft);
    type.Field("btnDPadRight", &InputHandler::btnDPadRight);
    type.Field("motorIndex", &InputHandler::motorIndex);
    type.Field("motorLevel", &InputHandler::motorLevel);
    type.Field("duration", &InputHandler::duration);
    type.Field("debug", &InputHandler::debug);
    type.Field("vibrationAmp", &InputHandler::vibrationAmp);
    type.Field("vibrationFreq", &InputHandler::vibrationFreq);
    type.Field("timeRemaining", &InputHandler::timeRemaining);
    type.Field("timeDuration", &InputHandler::timeDuration);
    // Registered with a getter only, because the flag has to change together with the subscription
    // to `vibrateEvent`.
    type.Property("VibratingOn", &InputHandler::VibratingOn);
    type.Property("PlayerInsideTrigger", &InputHandler::PlayerInsideTrigger, &InputHandler::SetPlayerInsideTrigger);
    type.Property("SingingEnabled", &InputHandler::SingingEnabled, &InputHandler::SetSingingEnabled);
    type.Method("StartVibration", &InputHandler::StartVibration);
    type.Method("StopVibration", &InputHandler::StopVibration);
    // The cast picks the overload without parameters; the bare name would be ambiguous, as the
    // static one shares it.
    type.Method("DoVibration", static_cast<void (InputHandler::*)()>(&InputHandler::DoVibration));
}

void InputHandler::OnCreate() {
    // Read once, at creation: with scene 2 active it is false, and from then on only
    // `SetSingingEnabled` changes it.
    singingEnabled = Scenes::ActiveIndex() != SceneWithoutSinging;
    if (Application::IsDevBuild()) SavingAndLoading::EditorSpawn();
    // A later handler leaves here, before `Initialize`, and so registers no callbacks of its own.
    if (instance) return Destroy(Owner());

    instance = this;
    GetTransform().SetParent(nullptr);
    Initialize();
    KeepAcrossScenes(Owner());
}

void InputHandler::OnDestroy() {
    StopVibration();
    // The callbacks hold `this` and references to its fields, so they must be gone before the
    // object is. Both removals go by the same owner that was passed when they were added.
    Pads::RemoveListeners(*this);
    if (mappedPlayer) mappedPlayer->RemoveCallbacks(*this);
}

void InputHandler::Initialize() {
    // The player is static, so this test covers all handlers and keeps the callbacks from being
    // registered twice.
    if (mappedPlayer) return;
    mappedPlayer = InputPlayer::Find(playerID);
    if (debug) Log::Info("{}", mappedPlayer->Name());
    Haptics::Initialize();

    // These calls go through `mappedPlayer`, so they have to come after it is set.
    WatchButton(jump, jumping, "Jump button pressed", "Jump button released");
    WatchButton(btnY, pressingBtnY, "Y button pressed", "Y button released");
    WatchButton(btnX, pressingBtnX, "X button pressed", "X button released");
    WatchButton(btnB, pressingBtnB, "B button pressed", "B button released");
    WatchButton(btnA, pressingBtnA, "A button pressed", "A button released");
    WatchAxis(horizontalMovement, movementRight, "Move Horizontal to the right ", movementLeft,
              "Move Horizontal to the left ");
    WatchAxis(verticalMovement, movementUp, "Move Vertical - UP ", movementDown, "Move Vertical - DOWN ");
    // Both directions share one field, which therefore holds the last value other than zero,
    // whatever its sign.
    WatchAxis(leftShoulderTwo, leftShoulderTwoPressed, "Singing Horizontal to the right ", leftShoulderTwoPressed,
              "Singing Horizontal to the left ");
    Pads::AddListener(*this, [this](const PadEvent& event) { OnPadEvent(event); });
}

// A frame can hold a release and a new press, so both callbacks ask how it ended.
void InputHandler::WatchButton(const std::string& action, bool& held, const char* pressedLabel,
                               const char* releasedLabel) {
    for (const ActionEvent event : {ActionEvent::Pressed, ActionEvent::Released}) {
        const char* label = event == ActionEvent::Pressed ? pressedLabel : releasedLabel;
        // `held` refers to a member, so the captured reference outlives this call for as long as
        // the handler does. `action` is copied: a later change to the name field does not reach a
        // callback already registered.
        mappedPlayer->AddCallback(*this, action, event, [this, &held, action, label](float) {
            held = mappedPlayer->GetButton(action);
            if (debug) Log::Info("{}", label);
        });
    }
}

void InputHandler::WatchAxis(const std::string& action, float& positive, const char* positiveLabel, float& negative,
                             const char* negativeLabel) {
    const auto remember = [this, &positive, &negative, positiveLabel, negativeLabel](float value) {
        // The return to rest is skipped, so the fields keep their last readings. After 0.4, -0.7
        // and 0, `positive` still holds 0.4 and `negative` -0.7.
        if (value == 0) return;
        (value > 0 ? positive : negative) = value;
        if (debug) Log::Info("{}{}", value > 0 ? positiveLabel : negativeLabel, value);
    };
    mappedPlayer->AddCallback(*this, action, ActionEvent::AxisActiveOrJustInactive, remember);
}

void InputHandler::OnPadEvent(const PadEvent& event) const {
    if (debug) Log::Info("{}{} Id = {} Type = Joystick", Headline(event.kind), event.name, event.id);
}

void InputHandler::GetInput(const PlayerInput& playerInput, bool enableBtnJump, bool enableMovement, bool enableSing,
                            bool enableBtnA, bool enableBtnB, bool enableBtnX) const {
    const InputPlayer& player = *mappedPlayer;
    // What is disabled is overwritten with its rest value, not skipped, so that nothing lingers
    // from an earlier frame.
    playerInput.movementInput->Value = enableMovement ? GetMovementInput() : Vector2::Zero;
    playerInput.singingInput->Value = enableSing ? player.GetAxis(leftShoulderTwo) : 0;
    playerInput.jumpInput->Value = enableBtnJump && player.GetButton(jump);
    // Jump above counts for as long as it is held, but these three only in the frame of the press:
    // holding A for ten frames gives a single true.
    playerInput.buttonA->Value = enableBtnA && player.GetButtonDown(btnA);
    playerInput.buttonB->Value = enableBtnB && player.GetButtonDown(btnB);
    playerInput.buttonX->Value = enableBtnX && player.GetButtonDown(btnX);
}

void InputHandler::GetInput(const PlayerInput& playerInput, bool isEnable) const {
    // This path does not touch `mappedPlayer`, so it also works before `Initialize`.
    if (isEnable) return playerInput.InitializeInput();
    const InputPlayer& player = *mappedPlayer;
    playerInput.movementInput->Value = GetMovementInput();
    playerInput.singingInput->Value = player.GetAxis(leftShoulderTwo);
    playerInput.jumpInput->Value = player.GetButton(jump);
    playerInput.buttonA->Value = player.GetButton(btnA);
    playerInput.buttonB->Value = player.GetButton(btnB);
}

// The axes are paired as they come, with no clamp here: 1 and 1 give a vector about 1.41 long.
Vector2 InputHandler::GetMovementInput() const {
    return {mappedPlayer->GetAxis(horizontalMovement), mappedPlayer->GetAxis(verticalMovement)};
}

void InputHandler::StartVibration(float amp, float freq, float vibDuration) {
    if (!SavingAndLoading::VibrationEnabled() || !singingEnabled) return;
    // A timed vibration plays once and leaves `vibratingOn` false, so `OnFrame` does not repeat
    // it. If a continuous one is already running, a timed call falls through instead: it begins a
    // new chunk of five seconds with its own amplitude and frequency, and its duration is not
    // used.
    if (vibDuration > 0 && !vibratingOn) return OnVibrate(amp, freq, vibDuration);
    vibratingOn = true;
    timeDuration = ChunkSeconds;
    vibrateEvent += {this, &InputHandler::OnVibrate};  // Held once, however often a vibration is started.
    OnVibrate(amp, freq, timeDuration);
}

void InputHandler::OnVibrate(float amp, float freq, float vibDuration) {
    Log::Warning("OnVibrate {}", vibDuration);
    Haptics::PlayConstant(amp, freq, vibDuration);
    // Starts the countdown of `OnFrame` afresh, for the first chunk as well as for those that come
    // through the event.
    timeRemaining = vibDuration;
}

void InputHandler::OnFrame() {
    // Turning the setting off only freezes the countdown. `vibratingOn` stays set, so the chunks
    // go on once the setting is back.
    if (!vibratingOn || !SavingAndLoading::VibrationEnabled()) return;
    if (timeRemaining > 0) timeRemaining -= Time::Delta();
    // Tested again after the subtraction, so the next chunk starts in the very frame in which this
    // one runs out. At 0.02 seconds a frame, a chunk of 5 seconds lasts about 250 frames; any
    // overshoot is lost when `OnVibrate` sets the time anew.
    if (timeRemaining > 0) return;
    Log::Warning("Go Next {}", timeRemaining);
    vibrateEvent.Invoke(vibrationAmp, vibrationFreq, timeDuration);
}

// Does not ask for the setting, so a vibration begun before it was turned off can still be
// stopped. It may be called with nothing running, and before there is a player. `timeRemaining`
// can keep its old value, since `OnFrame` ignores it while `vibratingOn` is false.
void InputHandler::StopVibration() {
    if (mappedPlayer) mappedPlayer->StopVibration();
    Haptics::Stop();
    vibratingOn = false;
    vibrateEvent -= {this, &InputHandler::OnVibrate};
}

void InputHandler::OnApplicationPause(bool paused) {
    // Nothing is restarted on resuming: a continuous vibration needs a new `StartVibration`.
    if (paused) StopVibration();
}

void InputHandler::DoVibration() {
    // The rumble's length is left to the player, with no countdown here, and it does not touch
    // `vibratingOn`.
    if (SavingAndLoading::VibrationEnabled()) mappedPlayer->SetVibration(motorIndex, motorLevel, duration);
}

// Being static, it needs neither a handler nor `Initialize`.
void InputHandler::DoVibration(float, float, bool) { (void)SavingAndLoading::VibrationEnabled(); }

}  // namespace Refactor
