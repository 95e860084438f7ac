/*
 * Drives a swarm of butterflies that ride on the player's body or chase goals on a turning shell
 * above her. OnStart builds the swarm and its draw path, and player events and pipe calls then
 * switch the butterflies between states. OnFrame eases their freedom from the body. OnLateFrame
 * does the rest in a fixed order: it follows the target, measures the height, spins and sizes the
 * shell, burns, flies, draws and sets the sound levels. Positions stored by one flight feed the
 * next frame's avoidance, and a static pointer to the one instance serves the static pipe calls.
 */
#include "game/swarm/TovoBoid.h"

#include <algorithm>

#include "engine/audio/SoundEmitter.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/render/Gizmos.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scripting/StateMachine.h"
#include "game/flow/PauseMenu.h"
#include "game/player/PlayerController.h"
#include "game/swarm/FireFuel.h"
#include "game/swarm/LevelWarp.h"
#include "game/swarm/TovoBoidMesher.h"
#include "game/swarm/TovoSpark.h"

using namespace engine;

namespace {

// ComputeAvoidance divides the number of butterflies by this, rounding up, to get how many groups
// to dispatch.
constexpr int AvoidGroupSize = 16;
/// Keeps the butterflies from perching just after a pipe.
constexpr float RestlessAfterPipe = -5;

const PropertyId Particles("Particles"), MaskClip("_MaskClip");
const PropertyId DeltaId("dt"), AvoidRadiusId("avoidRadius"), AvoidAmountId("avoidAmount"), SpawnCountId("spawnCount");

}  // namespace

void BoidSounds::Describe(TypeBuilder<BoidSounds>& type) {
    type.Field("aButton", &BoidSounds::aButton);
    type.Field("moveSoundEmitter", &BoidSounds::moveSoundEmitter);
}

void BoidSounds::PlayAButtonSound() const {
    if (aButton) aButton->Play();
}

void BoidSounds::UpdateFlightFloats(float swarmMovement, float swarmUpDown) const {
    if (!moveSoundEmitter) return;
    moveSoundEmitter->SetParameter("ButterflyMovement", swarmMovement);
    moveSoundEmitter->SetParameter("ButterflyUpDown", swarmUpDown);
}

// Here dt is the wander step worked out in Fly, not seconds. The weight between the radii stays
// between 0 and 0.12: with radii of 10 and 20, a goal straight ahead lies at scale 10, one at
// right angles to the motion at 10.6 and one straight behind at 11.2.
Vector3 TovoBoid::SwarmGoal::Update(Vector3 forward, float dt, float radius, float fullRadius, float squash,
                                    float angle) {
    Vector3 root = (axis[0].Update(dt, 1) + axis[1].Update(dt, 2) + axis[2].Update(dt, 3)) / 3;
    root.y *= squash;
    const float trailing = 0.5f - 0.5f * Dot(forward, Normalized(root));
    return Quaternion::AngleAxis(angle, Vector3::Up) * root * Math::Lerp(radius, fullRadius, trailing * 0.12f);
}

void TovoBoid::Describe(TypeBuilder<TovoBoid>& type) {
    type.Field("startAsButterflys", &TovoBoid::startAsButterflys);
    type.Field("playerControll", &TovoBoid::playerControll);
    type.Field("target", &TovoBoid::target);
    type.Field("count", &TovoBoid::count).Range(0, 100'000);
    type.Field("speed", &TovoBoid::speed);
    type.Field("radius", &TovoBoid::radius).Range(0.1, 200);
    type.Field("flightRadius", &TovoBoid::flightRadius).Range(0.1, 200);
    type.Field("minRadius", &TovoBoid::minRadius).Range(0.1, 200);
    type.Field("squash", &TovoBoid::squash);
    type.Field("shrinkFactor", &TovoBoid::shrinkFactor);
    type.Field("shrinkSpeed", &TovoBoid::shrinkSpeed);
    type.Field("growSpeed", &TovoBoid::growSpeed);
    type.Field("swarmAttraction", &TovoBoid::swarmAttraction);
    type.Field("swarmDrag", &TovoBoid::swarmDrag);
    type.Field("swarmSlack", &TovoBoid::swarmSlack);
    type.Field("deathMinMaxTime", &TovoBoid::deathMinMaxTime);
    type.Field("superButterflyRiseSpeed", &TovoBoid::superButterflyRiseSpeed);
    type.Field("groundCheck", &TovoBoid::groundCheck);
    type.Field("compute", &TovoBoid::compute);
    type.Field("avoidRadius", &TovoBoid::avoidRadius);
    type.Field("avoidAmount", &TovoBoid::avoidAmount);
    type.Field("_useComputeShader", &TovoBoid::_useComputeShader);
    type.Field("particleMesh", &TovoBoid::particleMesh);
    type.Field("particleMat", &TovoBoid::particleMat);
    type.Field("toButterflys", &TovoBoid::toButterflys);
    type.Field("toHuman", &TovoBoid::toHuman);
    // The value is what Burn last counted, so it stands still while she is human.
    type.Property("AliveCounter", &TovoBoid::AliveCount);
    type.Method("SuperButterflys", &TovoBoid::SuperButterflys);
}

void TovoBoid::OnEnable() {
    PlayerController::OnPlayerButterflyChange += {this, &TovoBoid::ButterflyChange};
    PlayerController::OnPlayerSpellSend += {this, &TovoBoid::SpellButton};
}

// Takes off exactly what OnEnable added. The events are static and outlive this component, so a
// handler left behind would still be called.
void TovoBoid::OnDisable() {
    PlayerController::OnPlayerButterflyChange -= {this, &TovoBoid::ButterflyChange};
    PlayerController::OnPlayerSpellSend -= {this, &TovoBoid::SpellButton};
}

void TovoBoid::OnStart() {
    Inst = this;
    mesher = GetComponent<TovoBoidMesher>();
    sounds = GetComponent<BoidSounds>();
    spark = GetComponent<TovoSpark>();
    for (const Ref<Transform>& bone : target->Owner().GetComponentsInChildren<Transform>(true)) {
        // Fly strings the body anchors between these two bones and reads both, so the model needs
        // children with exactly these names.
        if (bone->Name() == "Player:Neck_Skin") chest = bone;
        if (bone->Name() == "Player:Dress6_Skin") toes = bone;
    }
    Swarmy::mask = groundCheck;
    currentPos = target->Position();
    smoothRadius = radius;

    // The butterflies must exist before the mesher or the buffers are set up: the mesher is given
    // the list, and the shader settings include its size.
    MakeButterflies();
    // With a mesher no buffers are made, so ComputeAvoidance returns early and avoidance keeps its
    // initial values.
    if (mesher) mesher->InitThisThing(swarmy);
    else MakeBuffers();
    if (spark) spark->Init(count);
    SetButterflysActive(true);

    if (const Ref<LevelWarp> warp = LevelWarp::GetClosestLevelWarp(currentPos)) {
        Log::Info("Found LevelEntry");
        warp->LevelEntry();
        StartAsSwarm();
        // Starts the shell open; otherwise it would have to grow from 0 in SizeShell.
        smoothFlightRadius = flightRadius;
        LevelEntrance(*warp);
        StartRoutine(DelayedWalk());
    }
    MeasureFlightHeight(currentPos + Vector3::Up * height);
    // Makes the first frame see almost no climb. Left at 0, a start high up would count as a
    // sudden rise and set the shell spinning.
    currentHeight = flightHeight;
    if (startAsButterflys) {
        StartAsSwarm();
        for (Swarmy& butterfly : swarmy) butterfly.SetActive(true, false);
    }
}

// The fixed seed gives each butterfly the same random number on every run. All the per-butterfly
// lists get the same length here, because Fly, Draw and the GPU buffers use one index for all of
// them.
void TovoBoid::MakeButterflies() {
    constexpr int Steps = 1'000'000;
    Random sameEveryRun(12345);
    _swarmGoals.resize(count);
    for (int i = 0; i < count; ++i) {
        swarmy.emplace_back(currentPos + Vector3::Up * height,
                            static_cast<float>(sameEveryRun.RangeInt(0, Steps)) / Steps);
    }
    positions.resize(count);
    avoidance.resize(count);
    posrotrand.resize(count);
    closeFires.reserve(fires.size());
}

void TovoBoid::MakeBuffers() {
    layer = Layers::FromName("Player");
    posRotRandBuffer.emplace(*particleMesh, *particleMat, Particles, count, sizeof(PosRotRand));
    kernel = compute->FindKernel("GetForce");
    compute->SetBuffer(kernel, "CurrentPos", posBuffer.emplace(count, sizeof(Vector3)));
    compute->SetBuffer(kernel, "Avoid", avoidBuffer.emplace(count, sizeof(Vector3)));
    // Now, so that the first frame of flight makes the shader no new entries and finds its kernel ready.
    PassAvoidanceSettings();
    compute->Prepare(kernel);
}

// Called again before each dispatch, since the frame time changes and the avoidance fields may be
// tuned during play.
void TovoBoid::PassAvoidanceSettings() {
    compute->SetFloat(DeltaId, Time::Delta());
    compute->SetFloat(AvoidRadiusId, avoidRadius);
    compute->SetFloat(AvoidAmountId, avoidAmount);
    compute->SetInt(SpawnCountId, CountOf(swarmy));
}

// Skips the gradual change: freedom jumps to 1 at once instead of climbing in OnFrame.
void TovoBoid::StartAsSwarm() {
    for (const auto& body : target->Owner().GetComponentsInChildren<SkinnedMeshRenderer>()) {
        for (const Ref<Material>& material : body->MaterialInstances()) material->SetFloat(MaskClip, 1);
    }
    freedom = 1;
    butterflysEnabled = true;
    PlayerController::StartAsButterflys();
}

// Without a player controller the swarm is always on. At the start there is no flight home, as the
// butterflies have not left the body yet.
void TovoBoid::SetButterflysActive(bool init) {
    butterflysEnabled = !playerControll || PlayerController::isSwarm || superButterflys;
    for (Swarmy& butterfly : swarmy) butterfly.SetActive(butterflysEnabled, !init);
}

void TovoBoid::SuperButterflys() {
    superButterflys = true;
    SetButterflysActive(false);
}

void TovoBoid::ButterflyChange() {
    Log::Info("ButterflyChange");
    if (!playerControll) return;
    if (const Ref<StateMachine> script = PlayerController::isSwarm ? toButterflys : toHuman) script->SendEvent("WARP");
    SetButterflysActive(false);
    // The turn is speed times duration: 300 degrees on becoming a swarm, 562.5 on becoming human.
    StartRoutine(PlayerController::isSwarm ? SpinABit(100, 3) : SpinABit(150, 3.75f));
}

// The argument is ignored and the player's current form decides: a swarm gets an impulse centred
// at hover height, while a human has butterflies startled off her body.
void TovoBoid::SpellButton(bool) {
    if (PlayerController::isSwarm) sounds->PlayAButtonSound();
    for (Swarmy& butterfly : swarmy) {
        if (PlayerController::isSwarm) butterfly.Impulse(target->Position() + Vector3::Up * height);
        else butterfly.TreeBrush(10);
    }
}

// Spreads the turn over the time with a soft start and end, so the speed peaks midway at 1.5 times
// spinSpeed, for example 150 degrees per second for 100.
Routine TovoBoid::SpinABit(float spinSpeed, float howLong) {
    const float start = transformAngle;
    for (float t = 0; t < howLong;) {
        t += Time::Delta();
        transformAngle = Math::SmoothStep(start, start + spinSpeed * howLong, t / howLong);
        co_await NextFrame();
    }
}

void TovoBoid::GoIntoPipe() {
    Log::Info("{}", SwarmWarp::ClosestWarp ? SwarmWarp::ClosestWarp->Name() : "null");
    Inst->stillCounter = RestlessAfterPipe;
    for (Swarmy& butterfly : Inst->swarmy) butterfly.IntoPipe(SwarmWarp::ClosestWarp);
}

void TovoBoid::PipeIsDone() {
    Inst->stillCounter = RestlessAfterPipe;
    Inst->StartRoutine(Inst->ForceComeOut());
}

// The wait lets butterflies reach the exit by themselves before the rest are brought there.
Routine TovoBoid::ForceComeOut() {
    co_await Seconds{0.85f};
    for (Swarmy& butterfly : swarmy) butterfly.PipeDone();
}

void TovoBoid::LevelEntrance(SwarmWarp& warp) {
    Log::Info("LevelEntry");
    StartRoutine(LevelEntranceDelay(warp));
}

// The warp is taken as a Ref by value so that the routine holds its own handle across its waits; a
// plain reference could dangle.
Routine TovoBoid::LevelEntranceDelay(Ref<SwarmWarp> warp) {
    for (Swarmy& butterfly : swarmy) butterfly.SetState(BoidState::Inactive);
    co_await Seconds{1.25f};
    // If she turns human first, those still to come stay on her body.
    for (std::size_t released = 0; released < swarmy.size() && butterflysEnabled;) {
        // Set on every frame of the release, because SizeShell would otherwise pull the radius
        // back meanwhile.
        smoothRadius = flightRadius;
        // The cap keeps the last batch inside the list: with 97 of 100 released, a draw of 8 still
        // stops at 100.
        const std::size_t upTo = std::min(swarmy.size(), released + Random::Global().RangeInt(1, 10));
        while (released < upTo) swarmy[released++].LevelEntry(*warp);
        co_await NextFrame();
    }
}

Routine TovoBoid::DelayedWalk() {
    co_await Seconds{1};
    freeze = false;
    SwarmWarp::Warping = false;
}

void TovoBoid::OnFrame() {
    // Gaining runs at 0.715 per second, about 1.4 seconds from body to free; losing runs at 0.52,
    // about 1.9 seconds back.
    freedom = Math::Clamp01(freedom + Time::Delta() * FreedomRate(butterflysEnabled));
    for (Swarmy& butterfly : swarmy) butterfly.UpdateFreedom(butterflysEnabled);
}

void TovoBoid::OnLateFrame() {
    if (Application::IsDevBuild() && Input::GetKeyDown(KeyCode::Alpha5)) SuperButterflys();
    SwarmWarp::DetectClosest();
    butterflyTime = butterflysEnabled ? butterflyTime + Time::Delta() : 0;
    // Runs before Fly, so it works on the positions of the previous flight.
    ComputeAvoidance();

    const Vector3 center = FollowTarget();
    MeasureFlightHeight(center);
    SpinShell();
    SizeShell();
    if (PlayerController::isSwarm) Burn();
    if (!freeze) Fly(center);

    Draw();
    if (spark) spark->SparkUpdate();
    Voice();
}

void TovoBoid::ComputeAvoidance() {
    // Only a free butterfly heeds its neighbours, so while all ride on the body the GPU is left alone.
    const auto isFree = [](const Swarmy& butterfly) { return butterfly.State() == BoidState::Free; };
    if (!_useComputeShader || !avoidBuffer || std::ranges::none_of(swarmy, isFree)) return;
    posBuffer->SetData(positions);
    PassAvoidanceSettings();
    // Rounds up so that a part-filled group is still run: 100 butterflies give 115 / 16, which is
    // 7 groups.
    compute->Dispatch(kernel, (CountOf(swarmy) + AvoidGroupSize - 1) / AvoidGroupSize);
    avoidBuffer->GetData(avoidance);
}

Vector3 TovoBoid::FollowTarget() {
    const float dt = Time::Delta();
    Vector3 anchor = target->Position();
    // The height is raised first and then added to the anchor, so the rise builds up from frame to
    // frame.
    if (superButterflys) anchor.y += superHeight += dt * superButterflyRiseSpeed;
    else if (!PauseMenu::Paused) anchor += FromXZ(Input::LegacyAxes() * 2);

    // The exchange stores the new anchor and yields the old one, so currentPos must not be updated
    // before this line.
    const Vector3 velocity = (anchor - std::exchange(currentPos, anchor)) / dt;
    smoothMV = Slerp(smoothMV, velocity, dt * 0.5f);
    stillMV = Slerp(stillMV, velocity, dt * 5);
    // The limit is on the squared speed, so still means slower than about 3.2 units per second.
    const bool isStill = LengthSquared(stillMV) < 10 && butterflysEnabled && !SwarmWarp::Warping;
    // Stillness counts up in seconds without a cap, and its users clamp it at 2. Movement first
    // cuts a long rest to 2 and then drains it in about 0.22 seconds.
    stillCounter = isStill ? stillCounter + dt : Math::Clamp(stillCounter - 9 * dt, 0, 2);

    // On the body, at freedom 0 and on the move, this gives 6; free and still for one second it
    // gives 4.6.
    hover = height * (0.75f + 0.25f * freedom) * (1 - 0.85f * Math::Clamp01(stillCounter / 2));
    return currentPos + Vector3::Up * hover;
}

// Maps the clearance to 0 to 1: ground 8 or less below gives 0, 13 gives 0.5, 18 or more gives 1.
// If nothing is hit within 100, the last value stays.
void TovoBoid::MeasureFlightHeight(Vector3 center) {
    if (const auto ground = Physics::SphereCast(center, 0.5f, Vector3::Down, 100, groundCheck)) {
        flightHeight = Math::Clamp01((ground->distance - height) * 0.1f);
    }
}

// Rising spins the shell fast one way, and sinking slowly the other.
void TovoBoid::SpinShell() {
    // The change in flight height since the last frame. A rise of 0.01 gives a stir of 6 and a
    // wanted spin of 120; an equal fall gives -30.
    const float climb = flightHeight - std::exchange(currentHeight, flightHeight);
    const float stir = std::abs(climb) * 600;
    const float wanted = superButterflys      ? 0
                         : SwarmWarp::Warping ? 240
                                              : Math::Clamp(stir * (climb > 0 ? 20 : -5), -180, 180);
    // Picks up speed quickly while the stir exceeds the present spin and otherwise coasts down
    // slowly.
    flightSpin = Math::Lerp(flightSpin, wanted, Time::Delta() * (stir > std::abs(flightSpin) ? 8 : 1.5f));
    spinAngle += flightSpin * Time::Delta();
}

void TovoBoid::SizeShell() {
    const float open =
        superButterflys ? radius * 4 : Math::Lerp(radius, flightRadius, SwarmWarp::Warping ? 1 : flightHeight);
    smoothFlightRadius = Math::Lerp(smoothFlightRadius, open, Time::Delta() * 6.5f);

    // Speed shrinks the shell: a radius of 10 with a factor of 0.02 at speed 20 gives 6. The floor
    // of 0.01 keeps the target above zero, as Fly divides by the smoothed radius.
    const float shrunk =
        std::max({minRadius, 0.01f, smoothFlightRadius * Math::Clamp01(1 - shrinkFactor * Length(smoothMV))});
    const float rate = (shrunk < smoothRadius ? shrinkSpeed : growSpeed) * (superButterflys ? 0.1f : 1);
    smoothRadius = Math::Lerp(smoothRadius, shrunk, rate * Time::Delta());
}

void TovoBoid::Burn() {
    // Counted afresh before the fires are tried, because CheckFireHit takes the count by reference
    // and can change it between butterflies.
    AliveCounter = static_cast<int>(std::ranges::count_if(swarmy, &Swarmy::IsAlive));
    closeFires.clear();
    for (const Ref<FireFuel>& fire : fires) {
        if (!fire->CloseToPlayer(currentPos)) continue;
        for (Swarmy& butterfly : swarmy)
            butterfly.CheckFireHit(*fire, deathMinMaxTime, static_cast<float>(count), AliveCounter);
        closeFires.push_back(fire);
    }
}

void TovoBoid::Fly(Vector3 center) {
    const float dt = Time::Delta();
    // Dividing by the radius makes the goals take smaller steps on a larger shell, and at full
    // height they wander at half speed.
    const float wander = Math::Ratio(dt * Math::Lerp(speed, 0.5f * speed, flightHeight), smoothRadius);
    // The shell becomes as tall as it is wide high up, and two seconds of rest take away three
    // quarters of its height: a squash of 0.4 near the ground falls to 0.1.
    const float flatten = Math::Lerp(squash, 1, flightHeight) * (1 - 0.75f * Math::Clamp01(stillCounter / 2));
    const float slack = Math::Lerp(swarmSlack, Math::Min(swarmSlack + 0.05f, 1), flightHeight);
    const Vector3 forward = Normalized(smoothMV);
    const Vector3 lead = stillMV * (0.05f + 0.05f * freedom);
    const Vector3 bottom = toes->Position(), top = chest->Position();

    // By index they are strung along her body, and spread over two turns of the shell.
    for (std::size_t i = 0; i < swarmy.size(); ++i) {
        const float share = Math::Ratio(static_cast<float>(i), static_cast<float>(swarmy.size() - 1));
        const float angle = spinAngle + transformAngle + share * 720;
        const Vector3 goal = _swarmGoals[i].Update(forward, wander, smoothRadius, smoothFlightRadius, flatten, angle);
        // Freedom slides the anchor from the butterfly's place on the body to the middle of the
        // shell.
        const Vector3 anchor = Lerp(Lerp(bottom, top, share), center, freedom) + lead;
        // The drag argument is the share that is kept, so a drag of 2 over 0.02 seconds passes
        // 0.96. The returned place is what the next avoidance pass reads.
        positions[i] = swarmy[i].Update(goal, avoidance[i], dt * swarmAttraction, 1 - dt * swarmDrag, slack, anchor);
    }
}

void TovoBoid::Draw() {
    std::ranges::transform(swarmy, posrotrand.begin(), &Swarmy::PosRotRand);
    // OnStart sets up one of the two draw paths, so the buffer is present whenever there is no
    // mesher; value() would throw if it were not.
    if (mesher) mesher->GenerateMesh(posrotrand);
    else posRotRandBuffer.value().Draw(posrotrand, CountOf(posrotrand), layer);
}

void TovoBoid::Voice() {
    // A human is heard as an empty swarm, so the sums are 0 and the levels sink instead of being
    // cut off.
    const std::span<const Swarmy> heard = PlayerController::isSwarm ? swarmy : std::span<const Swarmy>();
    float move = 0, up = 0;
    for (const Swarmy& butterfly : heard) {
        const Vector3 motion = butterfly.Motion() * (0.01f / Time::Delta());
        move += Length(XZ(motion));
        up += motion.y;
    }
    swarmMovement = Math::Lerp(swarmMovement / 128, move, 10 * Time::Delta());
    swarmUpDown = Math::Lerp(swarmUpDown / static_cast<float>(std::max(CountOf(heard), 1)), up, 10 * Time::Delta());
    sounds->UpdateFlightFloats(swarmMovement, swarmUpDown);
}

void TovoBoid::OnDrawGizmos() {
    Gizmos::SetColor({1, 0, 0, 0.25f});
    for (const Swarmy& butterfly : swarmy) {
        // Relies on the order of BoidState: a state added between these two would count as
        // travelling too.
        const bool travelling = butterfly.State() >= BoidState::ToPipe && butterfly.State() <= BoidState::BackOutOfPipe;
        if (travelling && butterfly.TargetWarp())
            Gizmos::DrawLine(butterfly.Position(), butterfly.TargetWarp()->closest.pos);
    }
    Gizmos::SetColor(Color::Magenta);
    for (const Ref<FireFuel>& fire : closeFires) {
        if (fire) Gizmos::DrawLine(fire->pos, currentPos);
    }
}
