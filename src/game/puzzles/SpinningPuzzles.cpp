/*
 * Turns physics steps with the trigger held into a rising speed, and that speed into rotation for
 * a list of parts. The base class keeps the volume flag, the speed and the curves, while the two
 * kinds of puzzle call its helpers from OnFixedStep and decide when to gain, lose or hold speed.
 * ToySpinningStatue also drives a glow and three arm volumes, and reports by name to a
 * BooleanPuzzleController, which polls its flags in each frame. A report lands only once the
 * controller's OnStart has made those flags.
 */
#include "game/puzzles/SpinningPuzzles.h"

#include <algorithm>
#include <optional>

#include "engine/audio/SoundEmitter.h"
#include "engine/input/InputPlayer.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scripting/StateMachine.h"
#include "engine/types/TypeBuilder.h"
#include "game/flow/PauseMenu.h"
#include "game/input/MappedConsts.h"
#include "game/player/PlayerController.h"
#include "game/values/Variables.h"

using namespace engine;

namespace {

// Added once per physics step, this makes 0.75 a second.
constexpr float SpeedStep = 0.75f * Time::FixedDelta;
const PropertyId EmissionColor("_EmissionColor");

// The place of the letter is the index, so "B" gives 1. The length is tested first because find
// would also give 0 for "" and for "AB". A letter past the end of the flags, such as "C" with two
// flags, gives nothing, and so does npos.
std::optional<std::size_t> FlagOf(std::string_view name, const std::vector<bool>& flags) {
    const std::size_t index = name.size() == 1 ? std::string_view("ABC").find(name) : std::string_view::npos;
    return index < flags.size() ? std::optional(index) : std::nullopt;
}

}  // namespace

void SpinningPuzzle::Describe(TypeBuilder<SpinningPuzzle>& type) {
    type.Field("objectToActivateWhenSolved", &SpinningPuzzle::objectToActivateWhenSolved);
    type.Field("maxSpeed", &SpinningPuzzle::maxSpeed);
    type.Field("speed", &SpinningPuzzle::speed);
    type.Field("spinningParentsAnimation", &SpinningPuzzle::spinningParentsAnimation);
    type.Field("spinningParents", &SpinningPuzzle::spinningParents);
}

void SpinningPuzzle::OnStart() { player = InputPlayer::Find(MappedConsts::Player::Player0); }

void SpinningPuzzle::OnTriggerEnter(Collider& other) {
    if (other.Owner().HasTag("Player")) triggerEnter = true;
}

// If one of several colliders tagged "Player" leaves, this clears the flag, and the next
// OnTriggerStay of another sets it again.
void SpinningPuzzle::OnTriggerExit(Collider& other) {
    if (other.Owner().HasTag("Player")) triggerEnter = false;
}

// A paused game counts as a released trigger. The player must have been found by OnStart before
// this is asked.
bool SpinningPuzzle::IsTriggerHeld() const { return !PauseMenu::Paused && player->GetAxis("LeftTrigger") != 0; }

float SpinningPuzzle::CurveAtSpeed(std::size_t part) const {
    return At(spinningParentsAnimation, part).Evaluate(speed);
}

void SpinningPuzzle::Turn(std::size_t part, float degrees) {
    Transform& turned = *At(spinningParents, part);
    // Multiplying from the left turns the part about the upright axis, however it is tilted
    // itself.
    turned.SetRotation(Quaternion::AngleAxis(degrees, Vector3::Up) * turned.Rotation());
}

void SpinningPuzzle::Spin(float changePerPart) {
    for (std::size_t part = 0; part < spinningParents.size(); ++part) {
        // The speed changes before each part is read, so parts see different speeds: from 1, three
        // parts are evaluated at 1 plus one, two and three changes. A change of 0 turns them all
        // at the present speed.
        speed += changePerPart;
        Turn(part, CurveAtSpeed(part));
    }
}

void SpinningObject::Describe(TypeBuilder<SpinningObject>& type) { type.Base<SpinningPuzzle>(); }

void SpinningObject::OnFixedStep() {
    const bool holding = IsTriggerHeld() && !PlayerController::isSwarm;
    if (holding && triggerEnter) {
        if (speed <= maxSpeed) Spin(SpeedStep);
    } else if (speed > 0 && speed < maxSpeed) {
        // This comes on top of what Spin takes off per part, so two parts lose three steps of
        // speed instead of two.
        if (holding) speed -= SpeedStep;  // Singing from too far away brakes it.
        Spin(-SpeedStep);
    }

    // Runs in every step from then on, so the object is switched on again if something else
    // switches it off, and the parts keep turning.
    if (speed >= maxSpeed) {
        if (objectToActivateWhenSolved) objectToActivateWhenSolved->SetActive(true);
        Spin(0);
    }
}

void BooleanPuzzleController::Describe(TypeBuilder<BooleanPuzzleController>& type) {
    using Self = BooleanPuzzleController;
    type.Field("powerPuzzleParent", &Self::powerPuzzleParent);
    type.Field("powerPuzzles", &Self::powerPuzzles);
    type.Field("platformIndicatorFSM", &Self::platformIndicatorFSM);
    type.Field("turnedOnIndicator", &Self::turnedOnIndicator);
    type.Method("SetPowerPuzzleStatus", &Self::SetPowerPuzzleStatus);
    type.Method("GetPowerPuzzleStatus", &Self::GetPowerPuzzleStatus);
    type.Method("AllPowerPuzzleDone", &Self::AllPowerPuzzleDone);
}

void BooleanPuzzleController::OnFrame() {
    // The latch is tested first, so the state machine is enabled once, and clearing a flag later
    // does not undo it.
    if (turnedOnIndicator || !AllPowerPuzzleDone()) return;
    platformIndicatorFSM->SetEnabled(true);
    turnedOnIndicator = true;
}

void BooleanPuzzleController::SetPowerPuzzleStatus(const std::string& name, bool status) {
    if (const auto flag = FlagOf(name, powerPuzzles)) powerPuzzles[*flag] = status;
}

bool BooleanPuzzleController::GetPowerPuzzleStatus(const std::string& name) const {
    const auto flag = FlagOf(name, powerPuzzles);
    return flag && powerPuzzles[*flag];
}

// An empty list counts as done, so the flags have to be in place before OnFrame first asks.
bool BooleanPuzzleController::AllPowerPuzzleDone() const { return std::ranges::all_of(powerPuzzles, std::identity()); }

void BooleanPuzzleController::SetAllPowerPuzzle() {
    // The children are counted at this moment; one that is added later gets no flag.
    powerPuzzles.insert(powerPuzzles.end(), powerPuzzleParent->Children().size(), false);
}

void ToySpinningStatue::Describe(TypeBuilder<ToySpinningStatue>& type) {
    using Self = ToySpinningStatue;
    type.Base<SpinningPuzzle>();
    type.Field("booleanToActivateWhenSolved", &Self::booleanToActivateWhenSolved);
    type.Field("booleanPuzzleController", &Self::booleanPuzzleController);
    type.Field("speedAux", &Self::speedAux);
    type.Field("_material", &Self::_material);
    type.Field("finalColor", &Self::finalColor).Transient();
    type.Field("initialColor", &Self::initialColor).Transient();
    type.Field("currentColor", &Self::currentColor);
    type.Field("duration", &Self::duration).AtLeast(0.001);
    // A smoothness of 0 would make the increment in LerpColor 0, and the fade would never end.
    type.Field("smoothness", &Self::smoothness).AtLeast(0.001);
    type.Field("changeColor", &Self::changeColor).Transient();
    type.Field("soundEventEmitter", &Self::soundEventEmitter);
    type.Field("topArmSound", &Self::topArmSound);
    type.Field("middleArmSound", &Self::middleArmSound);
    type.Field("bottomArmSound", &Self::bottomArmSound);
}

void ToySpinningStatue::OnStart() {
    // This OnStart hides the base one, which finds the player that IsTriggerHeld reads.
    SpinningPuzzle::OnStart();
    finalColor = {0.95f, 0.81f, 0.33f};
    initialColor = Color::Black;
    _material->SetColor(EmissionColor, initialColor);
    if (booleanToActivateWhenSolved) booleanToActivateWhenSolved->Value = false;
    SendArmVolumes();
}

// `speedAux` decides here, not `speed`. Above `maxSpeed` RunDown is out of reach, so the statue
// stays solved whether or not the trigger is held. Unlike SpinningObject, it does not ask about
// the swarm.
void ToySpinningStatue::OnFixedStep() {
    if (IsTriggerHeld() && triggerEnter) SpinUp();
    else if (speedAux > 0 && speedAux < maxSpeed) RunDown();

    if (speedAux > maxSpeed) StaySolved();
}

void ToySpinningStatue::SpinUp() {
    speedAux += SpeedStep;
    // In the step that solves it, `speed`, the volumes and the glow are left as they are, and
    // StaySolved takes over the turning.
    if (speedAux > maxSpeed) return;
    for (std::size_t part = 0; part < spinningParents.size(); ++part) {
        // `speed` gains a step per part while `speedAux` gains one in all: with three parts and a
        // `maxSpeed` of 2, it ends near 6, so the curves are read up to there.
        speed += SpeedStep;
        Turn(part, CurveAtSpeed(part));
        // The top arm's volume is taken after the first gain, the other two after the last. Curves
        // 0 to 2 are read whatever the number of parts.
        if (part == 0) topArmVolume = CurveAtSpeed(0);
    }
    middleArmVolume = CurveAtSpeed(1);
    bottomArmVolume = CurveAtSpeed(2);
    SendArmVolumes();
    if (!riseColor) FadeGlow(true);
}

void ToySpinningStatue::RunDown() {
    speedAux -= SpeedStep;
    Spin(-SpeedStep);
    topArmVolume = CurveAtSpeed(0);
    middleArmVolume = CurveAtSpeed(1);
    bottomArmVolume = CurveAtSpeed(2);
    SendArmVolumes();
    if (!lowerColor) FadeGlow(false);
}

void ToySpinningStatue::StaySolved() {
    if (objectToActivateWhenSolved) objectToActivateWhenSolved->SetActive(true);
    if (booleanToActivateWhenSolved) booleanToActivateWhenSolved->Value = true;
    // The degrees per step are now `speed` itself, not the value of a curve.
    for (std::size_t part = 0; part < spinningParents.size(); ++part) Turn(part, speed);
    // Repeated in every step, so a report that came before the controller had its flags is made
    // good by a later one.
    if (booleanPuzzleController) booleanPuzzleController->SetPowerPuzzleStatus(Name(), true);
}

void ToySpinningStatue::SendArmVolumes() {
    if (!soundEventEmitter) return;
    soundEventEmitter->SetParameter(topArmSound, topArmVolume);
    soundEventEmitter->SetParameter(middleArmSound, middleArmVolume);
    soundEventEmitter->SetParameter(bottomArmSound, bottomArmVolume);
}

// The two flags let each direction start its fade once, until the other takes over. The running
// fade is stopped first, as both would write the same colour, and the new one starts from the
// material's present colour, so a change of direction midway does not jump.
void ToySpinningStatue::FadeGlow(bool rise) {
    riseColor = rise;
    lowerColor = !rise;
    StopAllRoutines();
    StartRoutine(LerpColor(_material->GetColor(EmissionColor), rise ? finalColor : initialColor));
}

Routine ToySpinningStatue::LerpColor(Color initial, Color final) { return LerpColor(initial, final, duration); }

Routine ToySpinningStatue::LerpColor(Color initial, Color final, float _duration) {
    changeColor = true;
    // With the defaults, 0.02 / 4 gives 0.005 a step, so about 200 waits of 0.02 s fill the 4
    // seconds.
    const float increment = _duration > 0 ? smoothness / _duration : 1;
    for (float progress = 0; progress < 1; progress += increment) {
        _material->SetColor(EmissionColor, Lerp(initial, final, progress));
        co_await Seconds{smoothness};
    }
}
