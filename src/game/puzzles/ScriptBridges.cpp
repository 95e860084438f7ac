/*
 * Polls scene state in each frame and passes it on to objects, animators, materials, script
 * globals and the float grid. Lookups that are costly or need the scene, such as globals and
 * material instances, are made in `OnStart` and reused by `OnFrame`. The slider component works
 * out one percentage per frame and feeds it to all its outputs, so they agree with each other. The
 * components here do not depend on one another.
 */
#include "game/puzzles/ScriptBridges.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scripting/ScriptGlobals.h"
#include "engine/scripting/StateMachine.h"
#include "engine/types/TypeBuilder.h"
#include "game/player/floatgrid/FloatGridManager.h"
#include "game/values/Variables.h"

using namespace engine;

void GetArrayValuesFSM::Describe(TypeBuilder<GetArrayValuesFSM>& type) {
    type.Field("stateMachineComponent", &GetArrayValuesFSM::stateMachineComponent);
    type.Field("booleanArray", &GetArrayValuesFSM::booleanArray);
    type.Field("_gameObject", &GetArrayValuesFSM::_gameObject);
    type.Field("keyAmount", &GetArrayValuesFSM::keyAmount);
    type.Field("turnOnAll", &GetArrayValuesFSM::turnOnAll);
    type.Method("AddArrayElement", &GetArrayValuesFSM::AddArrayElement);
    type.Method("CheckAllPuzzles", &GetArrayValuesFSM::CheckAllPuzzles);
    type.Method("CheckAllTrue", &GetArrayValuesFSM::CheckAllTrue);
}

// The flags are copied to the global once. Those that `AddArrayElement` appends later stay in this
// component, which goes on judging by its own array.
void GetArrayValuesFSM::OnStart() {
    std::vector<bool>* global = ScriptGlobals::FindBoolArray("BooleanArray");
    if (!global) return Log::Error("The script global \"BooleanArray\" that {} fills is not declared", Owner().Path());
    *global = booleanArray;
}

// With a `keyAmount` of 3 and two flags, the object keeps whatever state it had, even if both are
// true. From the third flag on, it is switched on or off in each frame to match them.
void GetArrayValuesFSM::OnFrame() {
    if (turnOnAll) _gameObject->SetActive(true);
    else if (CountOf(booleanArray) >= keyAmount) CheckAllTrue();
}

void GetArrayValuesFSM::CheckAllTrue() { _gameObject->SetActive(AllTrue()); }

// An empty array counts as all true, so a `keyAmount` of 0 with no flags switches the object on.
bool GetArrayValuesFSM::AllTrue() const { return std::ranges::all_of(booleanArray, std::identity()); }

ChangeColourWithPosition::GlobalFloatBinding::GlobalFloatBinding(std::string name, Curve curve)
    : globalName(std::move(name)), floatValueToSend(std::move(curve)) {
    FindFloat();
}

void ChangeColourWithPosition::GlobalFloatBinding::Describe(TypeBuilder<GlobalFloatBinding>& type) {
    type.Field("globalName", &GlobalFloatBinding::globalName);
    type.Field("floatValueToSend", &GlobalFloatBinding::floatValueToSend);
}

// Leaves a null pointer when no global has this name, and `SetValue` then does nothing.
void ChangeColourWithPosition::GlobalFloatBinding::FindFloat() { fsmGlobal = ScriptGlobals::FindFloat(globalName); }

void ChangeColourWithPosition::GlobalFloatBinding::SetValue(float percentage) const {
    if (fsmGlobal) *fsmGlobal = floatValueToSend.Evaluate(percentage);
}

void ChangeColourWithPosition::Describe(TypeBuilder<ChangeColourWithPosition>& type) {
    using Self = ChangeColourWithPosition;
    type.Field("sendZero", &Self::sendZero);
    type.Field("slider", &Self::slider);
    type.Field("bottomPoint", &Self::bottomPoint);
    type.Field("topPoint", &Self::topPoint);
    type.Field("objectsToChangeColour", &Self::objectsToChangeColour);
    type.Field("colourRamp", &Self::colourRamp);
    type.Field("emissionIntensity", &Self::emissionIntensity);
    type.Field("animatorsToRampUp", &Self::animatorsToRampUp);
    type.Field("multiplierParameterName", &Self::multiplierParameterName);
    type.Field("animationSpeed", &Self::animationSpeed);
    type.Field("globalFloatBindings", &Self::globalFloatBindings);
    type.Property("Percentage", &Self::Percentage);
}

// Null entries are skipped, but an object that is listed must have a `Renderer`. Tinting goes to
// the instances gathered here, so an object added to the list later is not coloured.
void ChangeColourWithPosition::OnStart() {
    for (const Ref<SceneObject>& object : objectsToChangeColour) {
        if (object) materialInstances.emplace_back(object->GetComponent<Renderer>()->MaterialInstance());
    }
    // Bindings that were filled in field by field have a name but no pointer yet, since only the
    // constructor with a name looks it up.
    for (GlobalFloatBinding& binding : globalFloatBindings) binding.FindFloat();
}

void ChangeColourWithPosition::OnFrame() {
    const float percentage = Percentage();
    Tint(percentage);
    DriveAnimators(percentage);
    for (const GlobalFloatBinding& binding : globalFloatBindings) binding.SetValue(percentage);
}

// Compares distances from the bottom point, so it has no sign. With the points 10 apart, a slider
// 4 above the bottom gives 0.4, one 12 above gives 1.2, and one 3 below gives 0.3.
float ChangeColourWithPosition::Percentage() const {
    if (sendZero || !slider) return 0;
    const Vector3 bottom = bottomPoint->Position();
    return Math::Ratio(Distance(slider->Position(), bottom), Distance(topPoint->Position(), bottom));
}

void ChangeColourWithPosition::Tint(float percentage) {
    static const PropertyId EmissionColor("_EmissionColor");
    const Color colour = colourRamp.Evaluate(percentage);
    // The intensity is converted to gamma before it scales the ramp's colour, so emission does not
    // grow in step with the curve.
    const Color emission = colour * Math::LinearToGamma(emissionIntensity.Evaluate(percentage));
    for (const Ref<Material>& material : materialInstances) {
        if (!material) continue;
        material->SetMainColor(colour);
        material->SetColor(EmissionColor, emission);
    }
}

void ChangeColourWithPosition::DriveAnimators(float percentage) {
    // Zero is set outright, because the curve need not be zero at the bottom: the default one
    // gives 1 there, and the animations would go on.
    const float multiplier = sendZero ? 0 : animationSpeed.Evaluate(percentage);
    for (const Ref<Animator>& animator : animatorsToRampUp) {
        if (!animator || !animator->Owner().IsActive()) continue;
        // A disabled animator is still given the zero, as long as it has a graph to take it. Other
        // speeds go only to enabled ones.
        const bool listens = sendZero ? animator->HasGraph() : animator->IsEnabled();
        if (listens) animator->SetFloat(AnimatorId(multiplierParameterName), multiplier);
    }
}

void FloatGridChangeGroups::Describe(TypeBuilder<FloatGridChangeGroups>& type) {
    type.Field("floatGridAreaName", &FloatGridChangeGroups::floatGridAreaName);
    type.Field("floatGridAreaEnable", &FloatGridChangeGroups::floatGridAreaEnable);
}

// Repeated in each frame, so a change made to the area elsewhere lasts only until this next runs.
void FloatGridChangeGroups::OnFrame() { FloatGridManager::ChangeAreaState(floatGridAreaName, floatGridAreaEnable); }

void FinishFirstGenerator::Describe(TypeBuilder<FinishFirstGenerator>& type) {
    type.Field("puzzleFinished", &FinishFirstGenerator::puzzleFinished);
    type.Field("stateMachineObject", &FinishFirstGenerator::stateMachineObject);
    type.Field("completed", &FinishFirstGenerator::completed);
}

// `completed` is set even when there is no object to switch on, and if it is already true at the
// start, nothing is switched on.
void FinishFirstGenerator::OnFrame() {
    if (completed || !puzzleFinished || !puzzleFinished->Value) return;
    if (stateMachineObject) stateMachineObject->SetActive(true);
    completed = true;
}
