#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class InputPlayer;
class Material;
class SoundEmitter;
}  // namespace engine
namespace Refactor {
class BoolVariable;
class FloatVariable;
}  // namespace Refactor
class PlayerController;

/// A puzzle that listens to the player while she is inside its volume.
class SingingPuzzle : public engine::Component {
public:
    engine::Ref<Refactor::FloatVariable> leftShoulderLeft;  ///< The singing input.

    static void Describe(engine::TypeBuilder<SingingPuzzle>& type);

    void OnTriggerEnter(engine::Collider& other);
    void OnTriggerExit(engine::Collider& other);

protected:
    bool playerInsideTrigger = false;
};

/// A broken trumpet that a song puts together. Its pieces stop being float-grid ground on the way, and a collider
/// rises out of the earth.
class FixTrumpetPart : public SingingPuzzle {
public:
    // The input.
    bool onlyAssembleWhenSingingUp = false;  ///< Otherwise a negative input counts too.
    float singingInputThreshold = 0.4f;
    float assemblyVibrationAmount = 0.4f;

    engine::Ref<engine::Animator> animator;
    engine::Ref<Refactor::BoolVariable> singingOnTrumpetPart;
    engine::Ref<Refactor::BoolVariable> partAssembled;  ///< Once set, by whomever, it finishes by itself.

    // The assembly.
    std::string assemblyClipName;
    /// Progress, at most 1, against the share of `assemblyTime`.
    engine::Curve assemblyAnimationCurve = engine::Curve::EaseInOut(0, 1, 0, 1);
    float assemblyTime = 3;
    float assemblyTimer = 0, assemblyProgress = 0;
    float movementEaseOutTime = 0.8f;  ///< Seconds that it drifts on after the song.
    bool setToSolved = false;
    float autoCompleteThreshold = 0.95f;

    // The ground.
    std::string floatGridAreaName = "Cannon Broken";
    float floatGridDisableThreshold = 0.5f;
    bool floatGridDisabled = false;                      ///< Leaves the area on.
    engine::Ref<engine::SceneObject> assembledCollider;  ///< Place it where it is to end up.
    float colliderSinkDepth = 25;

    // The glow that draws the eye, until the progress passes `fadeOutThreshold`.
    bool enableShineEffect = false;
    std::vector<engine::Ref<engine::Material>> shineMaterials;
    engine::Color shineColor = engine::Color::White;
    float fadeOutThreshold = 0.1f;

    std::string assemblySound = "Trumpet Assembly Sound";  ///< A parameter of the first emitter.
    engine::Ref<engine::SoundEmitter> assemblySoundEmitter, finishedSoundEmitter;  ///< Optional.

    static void Describe(engine::TypeBuilder<FixTrumpetPart>& type);

    void OnStart();
    void OnFrame();

    /// Puts out the material's glow.
    engine::Routine FadeTo(engine::Ref<engine::Material> material, float fadeTime);

private:
    bool IsSungAt() const;
    void HearSong();
    void Assemble();
    void Finish();
    void AdvanceTimer(float seconds);
    void SetShine(engine::Color color);

    engine::Ref<engine::InputPlayer> player;
    bool vibrating = false;
    float easing = 0;  ///< What is left of `movementEaseOutTime`.
    bool passedAutoCompleteThreshold = false;
    engine::Vector3 colliderStartPosition, colliderEndPosition;
    float assemblyVolume = 0;
    bool fadedOut = false;
};

/// A sun that rises while the player stands and sings, and sinks when she stops. The animator beside it must take its
/// speed from "animationSpeed", and call `ResetParameter` at the start of its clip and `SunIsOn` at the end.
class SingingSun : public SingingPuzzle {
public:
    engine::Ref<engine::Transform> stateMachineObj;  ///< Optional; switched on when the sun is up.
    bool isCompleted = false;
    float maxVibrationAmount = 0.5f;
    engine::Curve vibrationCurveIncrease, vibrationCurveDecrease;  ///< Only the first is used, in both directions.
    std::string pressingLeftShoulderSound = "SunVolume";           ///< A parameter of the emitter beside it.

    static void Describe(engine::TypeBuilder<SingingSun>& type);

    void OnStart();
    void OnFrame();
    void OnTriggerExit(engine::Collider& other);

    // The events of its animation.
    void SunIsOn();
    void ResetParameter();
    void StopVibration() { isStopVibrationTime = true; }

private:
    void Rise();
    void Sink();
    void SetDirection(float animationSpeed);
    void RampVibrationDown();
    /// Gives the new strength.
    float ChangeVibration(float change);

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::SoundEmitter> sunSoundEmitter;
    engine::Ref<PlayerController> pc;
    float vibrationAmount = 0, sunVolume = 0;
    bool isStopVibrationTime = false;
};
