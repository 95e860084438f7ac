#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/scene/Component.h"

namespace engine {
class InputPlayer;
class Material;
class SoundEmitter;
class StateMachine;
}  // namespace engine
namespace Refactor {
class BoolVariable;
}

/// Something that spins up while the player holds the singing trigger inside its volume, and runs down when she
/// stops. At full speed it is solved for good.
class SpinningPuzzle : public engine::Component {
public:
    engine::Ref<engine::SceneObject> objectToActivateWhenSolved;  ///< Optional.
    float maxSpeed = 2;
    float speed = 0;  ///< Every part adds to it, so it changes faster the more there are.
    /// For each part, its degrees per physics step against `speed`.
    std::vector<engine::Curve> spinningParentsAnimation;
    std::vector<engine::Ref<engine::Transform>> spinningParents;

    static void Describe(engine::TypeBuilder<SpinningPuzzle>& type);

    void OnStart();
    void OnTriggerEnter(engine::Collider& other);
    void OnTriggerStay(engine::Collider& other) { OnTriggerEnter(other); }
    void OnTriggerExit(engine::Collider& other);

protected:
    bool IsTriggerHeld() const;
    float CurveAtSpeed(std::size_t part) const;
    void Turn(std::size_t part, float degrees);
    /// Turns each part by its curve, after changing `speed` by `changePerPart`.
    void Spin(float changePerPart);

    bool triggerEnter = false;

private:
    engine::Ref<engine::InputPlayer> player;
};

/// The plain kind, which a swarm cannot spin. It is solved once `speed` has reached `maxSpeed`.
class SpinningObject : public SpinningPuzzle {
public:
    static void Describe(engine::TypeBuilder<SpinningObject>& type);

    void OnFixedStep();
};

/// Enables a state machine once the statues "A", "B" and "C" are all solved.
class BooleanPuzzleController : public engine::Component {
public:
    engine::Ref<engine::Transform> powerPuzzleParent;  ///< There is a flag for each of its children.
    std::vector<bool> powerPuzzles;
    engine::Ref<engine::StateMachine> platformIndicatorFSM;
    bool turnedOnIndicator = false;

    static void Describe(engine::TypeBuilder<BooleanPuzzleController>& type);

    void OnStart() { SetAllPowerPuzzle(); }
    void OnFrame();

    /// A name that has no flag is ignored, and reads as false.
    void SetPowerPuzzleStatus(const std::string& name, bool status);
    bool GetPowerPuzzleStatus(const std::string& name) const;
    bool AllPowerPuzzleDone() const;
    /// Adds a cleared flag for each puzzle.
    void SetAllPowerPuzzle();
};

/// A music box with three arms, which glows as it spins. It reports to its controller under its object's name.
class ToySpinningStatue : public SpinningPuzzle {
public:
    engine::Ref<Refactor::BoolVariable> booleanToActivateWhenSolved;  ///< Optional.
    engine::Ref<BooleanPuzzleController> booleanPuzzleController;     ///< Optional.
    float speedAux = 0;  ///< Its progress, whatever the number of parts; solved above `maxSpeed`.

    engine::Ref<engine::Material> _material;
    engine::Color finalColor, initialColor, currentColor;
    float duration = 4;        ///< Seconds for the glow to rise or fall.
    float smoothness = 0.02f;  ///< Seconds between its steps.
    bool changeColor = false;

    /// Optional. The first three curves are sent to its three parameters.
    engine::Ref<engine::SoundEmitter> soundEventEmitter;
    std::string topArmSound, middleArmSound, bottomArmSound;

    static void Describe(engine::TypeBuilder<ToySpinningStatue>& type);

    void OnStart();
    void OnFixedStep();

    engine::Routine LerpColor(engine::Color initial, engine::Color final);
    engine::Routine LerpColor(engine::Color initial, engine::Color final, float _duration);

private:
    void SpinUp();
    void RunDown();
    void StaySolved();
    void SendArmVolumes();
    void FadeGlow(bool rise);

    bool riseColor = false, lowerColor = false;
    float topArmVolume = 0, middleArmVolume = 0, bottomArmVolume = 0;
};
