/*
 * Runs a golem's state machine and, beside it, its slow turning to stone in light. OnStart clones
 * the state assets and enters the inactive state; after that OnFrame executes the current state
 * and then, if the golem is awake, petrifies or recovers it. Both work on petrifyCountdown, from
 * which Life is derived, and Life in turn scales animation and speed and decides whether move
 * targets are accepted. ChangeGolemState drives the same machine from triggers and scripts.
 */
#include "game/golems/Golem.h"

#include "engine/animation/Animator.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/types/TypeBuilder.h"
#include "game/golems/GolemCarry.h"
#include "game/golems/GolemFleeTarget.h"
#include "game/golems/GolemFollowTarget.h"
#include "game/golems/GolemStates.h"
#include "game/golems/LightRegion.h"

using namespace engine;

namespace {

constexpr AnimatorId AnimationSpeed("AnimationSpeed");
const PropertyId NoiseSpeed("_SurfaceNoiseSpeed"), NoiseStrength("_SurfaceNoiseStrength");

/// With no more life than this it cannot keep hold of what it carries.
constexpr float WeakestGrip = 0.05f;

}  // namespace

void Golem::Describe(TypeBuilder<Golem>& type) {
    type.Field("followTarget", &Golem::followTarget);
    type.Field("fleeTarget", &Golem::fleeTarget);
    type.Field("animator", &Golem::animator);
    type.Field("inactiveState", &Golem::inactiveState);
    type.Field("followState", &Golem::followState);
    type.Field("fleeState", &Golem::fleeState);
    // Life divides by this time, so it must stay above zero.
    type.Field("petrifyTime", &Golem::petrifyTime).AtLeast(0.01);
    type.Field("petrifyCountdown", &Golem::petrifyCountdown);
    type.Field("golemRenderer", &Golem::golemRenderer);
    type.Field("petrifiedNoiseSpeed", &Golem::petrifiedNoiseSpeed);
    type.Field("petrifiedNoiseStrength", &Golem::petrifiedNoiseStrength);
    type.Field("followSoundEmitter", &Golem::followSoundEmitter);
    type.Field("fleeSoundEmitter", &Golem::fleeSoundEmitter);
    type.Property("ForceDisablePathfinding", &Golem::ForceDisablePathfinding, &Golem::SetForceDisablePathfinding);
    type.Property("IsPetrified", &Golem::IsPetrified);
    type.Property("CurrentStateName", &Golem::CurrentStateName);
    type.Method("ChangeState", &Golem::ChangeState);
    type.Method("SwapTarget", &Golem::SwapTarget);
}

void Golem::OnEnable() {
    if (const auto manager = GolemManager::Instance()) manager->AddGolem(this);
}

void Golem::OnDisable() {
    if (const auto manager = GolemManager::Instance()) manager->RemoveGolem(this);
}

void Golem::OnStart() {
    agent = GetComponent<Pathfinding::Agent>();
    collider = GetComponent<CapsuleCollider>();
    for (const Ref<GolemState> original : {inactiveState, followState, fleeState}) {
        // States keep data about their golem, such as the one given to Initialize, so each golem
        // works on its own clones and leaves the shared assets alone.
        auto& state = static_cast<GolemState&>(Assets::Clone(*original, this));
        golemStates[state.StateName()] = state;
        state.Initialize(*this);
    }
    // The states must be in the map by now, or the change would be ignored. Enter runs here before
    // material and golemCarry are set, so it cannot count on them.
    ChangeState(Inactive_GolemState::Id);

    if (golemRenderer) {
        material = golemRenderer->MaterialInstance();
        // Read before SetNoise first writes to the material, since Recover restores these values.
        standardNoiseSpeed = material->GetFloat(NoiseSpeed);
        standardNoiseStrength = material->GetFloat(NoiseStrength);
    }
    agent->SetAvoidancePriority(Random::Global().RangeInt(0, NavMeshAgent::LeastImportant));
    golemCarry = GetComponent<GolemCarry>();
}

void Golem::OnFrame() {
    // The state goes first and may change the state itself, so the check below already sees the
    // new one.
    currentState->Execute();
    if (!IsAwake()) return;

    InAnyPetrifyLightRegion() ? Petrify() : Recover();
    animator->SetFloat(AnimationSpeed, Life());
    // With a petrifyTime of 2 and a countdown of 1.5, Life is 0.75 and a state speed of 4 becomes
    // 3.
    agent->SetMoveSpeed(Life() * currentMoveSpeed);
}

void Golem::Petrify() {
    petrifyCountdown -= Time::Delta();
    // Halting and becoming solid start with the first frame in the light, before Life has fallen
    // to StoneLife.
    Halt();
    collider->SetTrigger(false);
    if (golemCarry && Life() <= WeakestGrip) golemCarry->Steal();
    SetNoise(petrifiedNoiseSpeed, petrifiedNoiseStrength);
}

void Golem::Recover() {
    // Petrify lets the countdown run below zero, and the clamp forgives that: -3 plus a frame of
    // 0.02 becomes 0, so a long stay in the light does not delay recovery.
    petrifyCountdown = Math::Clamp(petrifyCountdown + Time::Delta(), 0, petrifyTime);
    // This runs in every awake frame outside petrifying light, so pathfinding that was switched
    // off elsewhere comes back on unless the force flag is set.
    if (!_forceDisablePathfinding) {
        agent->EnablePathfinding();
        agent->EnableObstacleAvoidance();
    }
    collider->SetTrigger(true);
    SetNoise(standardNoiseSpeed, standardNoiseStrength);
}

void Golem::Halt() {
    agent->DisablePathfinding();
    agent->DisableObstacleAvoidance();
}

void Golem::SetNoise(float speed, float strength) {
    if (!material) return;
    material->SetFloat(NoiseSpeed, speed);
    material->SetFloat(NoiseStrength, strength);
}

void Golem::ChangeState(std::string_view newStateName) {
    const auto next = golemStates.find(newStateName);
    if (next == golemStates.end() || next->second == currentState) return;
    if (currentState) currentState->Exit();
    // Set before Enter, so that Enter sees the new state as current and may itself change state.
    currentState = next->second;
    currentState->Enter();
}

bool Golem::IsAwake() const { return currentState && !currentState->IsState(Inactive_GolemState::Id); }

std::string_view Golem::CurrentStateName() const { return currentState ? currentState->StateName() : ""; }

Ref<Golem> Golem::TaggedOf(const Collider& other) {
    if (!other.Owner().HasTag(Tag)) return nullptr;
    const Ref<Golem> golem = other.GetComponent<Golem>();
    if (!golem) Log::Error("{} is tagged \"{}\" but has no golem", other.Owner().Path(), Tag);
    return golem;
}

void Golem::ChoseExit(ExitSpot& exitSpot) {
    if (const auto fleeing = currentState.As<Flee_GolemState>()) fleeing->ChoseExit(exitSpot);
}

bool Golem::InAnyPetrifyLightRegion() const {
    const auto light = GolemManager::InAnyPetrifyLightRegion(GetTransform().Position(), 0);
    // The region is only looked at once the query reports light, and it can still opt out through
    // its own flag.
    return light.inLight && light.inPetrifyRegion && light.region->canPetrifyGolems;
}

void Golem::SetMoveTarget(Vector3 moveTarget) {
    // The agent follows Goal only while it has a path; targetPoint keeps the same spot for others
    // to read.
    if (!IsPetrified()) agent->Goal = targetPoint = moveTarget;
}

Vector3 Golem::ChooseTargetSpot(bool chooseRandomSpot) {
    if (chooseRandomSpot) followTarget->OccupyRandomTargetSpot(*this);
    else followTarget->OccupyAvailableTargetSpot(*this);
    return followTarget->GetAssignedTargetPosition(*this);
}

void Golem::SwapTarget(Ref<GolemFollowTarget> newTarget) {
    // The old slot is given up while followTarget still points to its owner. The new target must
    // not be null, because ChooseTargetSpot uses it unchecked.
    if (followTarget) followTarget->VacateTargetSpot(*this);
    followTarget = newTarget;
    // Without a free slot the golem keeps its former move target. A petrified one takes the slot
    // but ignores the move.
    if (const Vector3 slot = ChooseTargetSpot(false); slot != GolemFollowTarget::NoSpot) SetMoveTarget(slot);
}

void Golem::SetForceDisablePathfinding(bool disable) {
    _forceDisablePathfinding = disable;
    // The property can be set before OnStart has found the agent; Recover then respects the flag.
    // Clearing it enables nothing here, as that is left to Recover.
    if (disable && agent) Halt();
}

void Golem::PlaySound(Ref<SoundEmitter> emitter) {
    if (emitter) emitter->Play();
}

void Golem::StopSound(Ref<SoundEmitter> emitter) {
    if (emitter) emitter->Stop();
}

void ChangeGolemState::Describe(TypeBuilder<ChangeGolemState>& type) {
    type.Field("golems", &ChangeGolemState::golems);
    type.Field("newState", &ChangeGolemState::newState);
    type.Field("destroyOnComplete", &ChangeGolemState::destroyOnComplete);
    // The casts pick the overloads: without an argument, the state named in newState is used.
    type.Method("TriggerStateChange", static_cast<void (ChangeGolemState::*)()>(&ChangeGolemState::TriggerStateChange));
    type.Method("TriggerStateChange",
                static_cast<void (ChangeGolemState::*)(const std::string&)>(&ChangeGolemState::TriggerStateChange));
}

void ChangeGolemState::OnTriggerEnter(Collider& other) {
    if (other.Owner().HasTag("Player")) TriggerStateChange();
}

void ChangeGolemState::TriggerStateChange(const std::string& newStateName) {
    for (const Ref<Golem> golem : golems) {
        if (golem && golem->IsActiveAndEnabled()) golem->ChangeState(newStateName);
    }
    // Comes after the loop and does not depend on any golem having changed, so the trigger is used
    // up by its first call.
    if (destroyOnComplete) Destroy(Owner());
}
