#pragma once

#include <string>
#include <vector>

#include "engine/math/Curve.h"
#include "engine/scene/Component.h"

// Components that join a scene's mechanics to its state machines and its float grid.

namespace engine {
class Animator;
class Material;
class StateMachine;
}  // namespace engine
namespace Refactor {
class BoolVariable;
}

/// Collects the flags of several puzzles, and keeps an object active while there are enough and all are set.
/// The flags that it starts with are copied to the global "BooleanArray".
class GetArrayValuesFSM : public engine::Component {
public:
    engine::Ref<engine::StateMachine> stateMachineComponent;  ///< Only a note of whom the array is for.
    std::vector<bool> booleanArray;
    engine::Ref<engine::SceneObject> _gameObject;
    int keyAmount = 0;       ///< With fewer flags than this, the object is left alone.
    bool turnOnAll = false;  ///< Keeps it active regardless.

    static void Describe(engine::TypeBuilder<GetArrayValuesFSM>& type);

    void OnStart();
    void OnFrame();

    void AddArrayElement() { booleanArray.push_back(true); }
    bool CheckAllPuzzles() const { return turnOnAll || AllTrue(); }
    void CheckAllTrue();

private:
    bool AllTrue() const;
};

/// Lets a slider's place between two points drive colours, the speed of animations and script globals.
class ChangeColourWithPosition : public engine::Component {
public:
    struct GlobalFloatBinding {
        std::string globalName;
        engine::Curve floatValueToSend;  ///< Against the slider's place.
        float* fsmGlobal = nullptr;      ///< Null if there is no such global.

        GlobalFloatBinding() = default;
        GlobalFloatBinding(std::string name, engine::Curve curve);
        static void Describe(engine::TypeBuilder<GlobalFloatBinding>& type);

        void FindFloat();
        void SetValue(float percentage) const;
    };

    bool sendZero = false;  ///< Acts as if the slider were at the bottom, and stops the animations.
    engine::Ref<engine::Transform> slider, bottomPoint, topPoint;

    std::vector<engine::Ref<engine::SceneObject>> objectsToChangeColour;
    engine::Gradient colourRamp;
    engine::Curve emissionIntensity = engine::Curve::EaseInOut(0, 0, 1, 5);

    std::vector<engine::Ref<engine::Animator>> animatorsToRampUp;
    std::string multiplierParameterName = "RotationSpeed";
    engine::Curve animationSpeed = engine::Curve::Linear(0, 1, 1, 5);

    std::vector<GlobalFloatBinding> globalFloatBindings;

    static void Describe(engine::TypeBuilder<ChangeColourWithPosition>& type);

    void OnStart();
    void OnFrame();

    /// 0 at the bottom point and 1 at the top; it is not clamped.
    float Percentage() const;

private:
    void Tint(float percentage);
    void DriveAnimators(float percentage);

    std::vector<engine::Ref<engine::Material>> materialInstances;
};

/// Holds a float-grid area on or off for as long as it runs.
class FloatGridChangeGroups : public engine::Component {
public:
    std::string floatGridAreaName;
    bool floatGridAreaEnable = false;

    static void Describe(engine::TypeBuilder<FloatGridChangeGroups>& type);

    void OnFrame();
};

/// Switches on a scene's script, once, when a shared flag is set.
class FinishFirstGenerator : public engine::Component {
public:
    engine::Ref<Refactor::BoolVariable> puzzleFinished;
    engine::Ref<engine::SceneObject> stateMachineObject;
    bool completed = false;

    static void Describe(engine::TypeBuilder<FinishFirstGenerator>& type);

    void OnFrame();
};
