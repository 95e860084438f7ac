#pragma once

#include "core/events/SafeAction.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {
class InputPlayer;
struct PadEvent;
}  // namespace engine

struct PlayerInput;

namespace Refactor {

/// The game's one front end to the input map, and the owner of its vibration.
/// Every scene carries one; the first to be created stays for the run and the later ones destroy themselves.
class InputHandler : public engine::Component {
public:
    std::string playerID = "Player";

    // The names of the actions.
    std::string horizontalMovement = "Move Horizontal", verticalMovement = "Move Vertical";
    std::string jump = "Jump";
    std::string horizontalSpell = "Spell Horizontal", verticalSpell = "Spell Vertical";
    std::string leftShoulderTwo = "LeftTrigger";
    std::string btnB = "B", btnX = "X", btnY = "Y", btnA = "A";
    std::string btnStart = "Start", btnSelect = "Select";
    std::string btnDPadUp = "DPad-Up", btnDPadDown = "DPad-Down", btnDPadLeft = "DPad-Left",
                btnDPadRight = "DPad-Right";

    // What the callbacks last saw. These are for a developer to look at; the game reads `GetInput`.
    float movementRight = 0, movementLeft = 0, movementUp = 0, movementDown = 0;
    float leftShoulderTwoPressed = 0;
    bool jumping = false;
    bool pressingBtnB = false, pressingBtnX = false, pressingBtnY = false, pressingBtnA = false;

    // The pad rumble of `DoVibration()`.
    int motorIndex = 1;
    float motorLevel = 1;
    float duration = 2;

    bool debug = false;  ///< Logs what the callbacks see.

    // A continuous phone vibration plays in chunks. These hold for every chunk after the first.
    float vibrationAmp = 1, vibrationFreq = 1;
    float timeRemaining = 0;  ///< Of the present chunk.
    float timeDuration = 0;

    static void Describe(engine::TypeBuilder<InputHandler>& type);

    /// Empty until the first one has been created.
    static engine::Ref<InputHandler> Instance() { return instance; }

    void OnCreate();
    void OnFrame();
    void OnApplicationPause(bool paused);
    void OnDestroy();

    /// Only the first call in a run does anything.
    void Initialize();

    /// Fills in this frame's input. What is not enabled is at rest.
    void GetInput(const PlayerInput& playerInput, bool enableBtnJump, bool enableMovement, bool enableSing,
                  bool enableBtnA, bool enableBtnB, bool enableBtnX) const;
    /// With `isEnable` the input is at rest; without, it is read, with A and B as held. X is left alone.
    void GetInput(const PlayerInput& playerInput, bool isEnable) const;
    engine::Vector2 GetMovementInput() const;

    /// Vibrates the phone. With a duration of zero it goes on until `StopVibration`.
    void StartVibration(float amp, float freq, float vibDuration);
    /// Stops the phone and the pads.
    void StopVibration();
    /// Rumbles the pads as the fields say.
    void DoVibration();
    /// A gameplay rumble. This platform's build consults the setting and leaves the motors still.
    static void DoVibration(float motorLevel, float duration, bool stopOtherMotors);

    /// A continuous vibration is running.
    bool VibratingOn() const { return vibratingOn; }
    /// The player stands in a `TouchVibrateObject`.
    bool PlayerInsideTrigger() const { return playerInsideTrigger; }
    void SetPlayerInsideTrigger(bool inside) { playerInsideTrigger = inside; }
    /// `StartVibration` does nothing without it.
    bool SingingEnabled() const { return singingEnabled; }
    void SetSingingEnabled(bool enabled) { singingEnabled = enabled; }

private:
    void WatchButton(const std::string& action, bool& held, const char* pressedLabel, const char* releasedLabel);
    void WatchAxis(const std::string& action, float& positive, const char* positiveLabel, float& negative,
                   const char* negativeLabel);
    void OnPadEvent(const engine::PadEvent& event) const;
    void OnVibrate(float amp, float freq, float vibDuration);

    static inline engine::Ref<InputHandler> instance;
    static inline engine::Ref<engine::InputPlayer> mappedPlayer;

    bool vibratingOn = false, playerInsideTrigger = false, singingEnabled = false;
    /// Plays each next chunk of a continuous vibration: amplitude, frequency and seconds.
    VelmoraCore::Utility::SafeAction<float, float, float> vibrateEvent;
};

}  // namespace Refactor
