/*
 * Shakes pipe pieces and reports the rattling to the sound. Events and callers add waves to a
 * shared list; each frame ages the waves and the water levels, and the late frame sums the waves
 * at each piece, poses it and then derives the sound from the amounts just stored. Warp pipes keep
 * pieces of their own, shaken by outside calls, and join a shared list while enabled so that their
 * rattling is heard too. Set-up must find the pieces at rest, because their pose at that moment is
 * the one they return to.
 */
#include "game/scenery/PipeRattle.h"

#include <algorithm>

#include "engine/audio/SoundEmitter.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/platform/Application.h"
#include "engine/render/Renderer.h"
#include "engine/types/TypeBuilder.h"
#include "game/player/PlayerController.h"
#include "game/scenery/SetUp.h"

using namespace engine;

namespace {

constexpr float WaveRange = 70;
// A share of the range, like the nearness it is compared with: 20 units on each side of the front.
constexpr float WaveHalfWidth = 20 / WaveRange;
constexpr float WavePeak = 1.25f;
constexpr float Still = 0.001f;

float RiseOrCalm(float amount, float target) {
    // It falls by 2 per second toward zero, not toward the target; once below the target it jumps
    // back up to it. An amount of 1 is gone in half a second.
    return target > amount ? target : Math::Max(amount - 2 * Time::Delta(), 0);
}

Vector3 Sines(Vector3 rates, float time) {
    return {std::sin(rates.x * time), std::sin(rates.y * time), std::sin(rates.z * time)};
}

/// The index of the first of `candidates` whose parent object is above `piece`, or -1.
template <class List, class ParentOf>
int FirstAbove(const Transform& piece, const List& candidates, ParentOf parentOf) {
    // List order decides: where candidates are nested, the earlier one in the list wins.
    for (int i = 0; i < CountOf(candidates); ++i)
        if (WhosMyParent::IsMyParent(piece, std::invoke(parentOf, candidates[i]))) return i;
    return -1;
}

Ref<MeshRenderer> FirstChildMesh(Ref<Transform> parent) {
    if (!parent) return {};
    for (const Transform* child : parent->Children())
        if (const auto renderer = child->GetComponent<MeshRenderer>()) return renderer;
    return {};
}

}  // namespace

bool WhosMyParent::IsMyParent(const Transform& trans, Ref<Transform> other) {
    // The search starts at the parent, so a piece is never above itself, and a piece without a
    // parent has nothing above it.
    return other && trans.Parent() && trans.Parent()->IsChildOf(*other);
}

void PipeRattle::WaterPipe::Describe(TypeBuilder<WaterPipe>& type) {
    type.Field("parentObject", &WaterPipe::parentObject);
    type.Field("waterFlow", &WaterPipe::waterFlow);
}

// Takes the present world pose as the rest pose. `offset` reads `trans` and `pivot`, which works
// because they are declared, and so initialized, before it.
PipeRattle::PipeSegment::PipeSegment(const MeshRenderer& piece, int phase)
    : trans(&piece.GetTransform()),
      pivot(piece.WorldBounds().Center()),
      offset(trans->Position() - pivot),
      baseRot(trans->Rotation()),
      id(phase) {}

void PipeRattle::PipeSegment::Update(float amount, float water) {
    if (!trans) return;
    constexpr float Gain = 1.75f;
    // Full water alone gives 1 * 0.5 * 1.25 * 1.75, about 1.09, which means a tilt of up to 1.09
    // degrees about each axis.
    myAmount = RiseOrCalm(myAmount, (amount + water * 0.5f * WavePeak) * Gain);
    dryAmount = RiseOrCalm(dryAmount, amount * Gain);

    const bool wasShaking = std::exchange(shaking, myAmount > Still);
    if (shaking) {
        // The id shifts the time, so that neighbouring pieces do not swing together.
        const float time = Time::Real() * 9 + static_cast<float>(id) * 33.4563f;
        const Quaternion tilt = Quaternion::Euler(Sines({5.32f, 6.32f, 5.62f}, time) * myAmount);
        // Turning `offset` along with the piece keeps the middle of the mesh in place, wherever
        // the transform has its origin; the second sum adds a small shift.
        trans->SetPosition(pivot + tilt * offset + Sines({4.32f, 3.32f, 2.62f}, time) * (myAmount * 0.05f));
        trans->SetRotation(tilt * baseRot);
    } else if (wasShaking) {
        // Runs once when the shaking ends and removes the last remnant of it. After that a calm
        // piece is not written to.
        trans->SetPosition(pivot + offset);
        trans->SetRotation(baseRot);
    }
}

float PipeRattle::ShakeSource::ValueAt(Vector3 point) const {
    const float fringe = 1 - Math::Min(DistanceSquared(point, pos) / Math::Square(WaveRange), 1);
    // Skips the square root for pieces from about 69.7 units on. It also keeps out those beyond
    // the range, whose nearness would be negative and would take away from other waves.
    if (fringe <= 0.01f) return fringe * WavePeak;

    const float nearness = 1 - Distance(point, pos) / WaveRange;
    // The front starts a half width beyond nearness 1 and ends at 0, the edge of the range. At a
    // `t` of 0.5 it is 1.286 * 0.5 = 0.643, which is 25 units out; a piece there gets about 0.87 *
    // 1.25 = 1.09.
    const float front = (1 + WaveHalfWidth) * Math::SmoothStep(1 - t);
    const float offFront = Math::Min(std::abs(front - nearness) / WaveHalfWidth, 1);
    return (1 - Math::Square(1 - nearness)) * (1 - Math::Square(offFront)) * WavePeak;
}

void PipeRattle::Describe(TypeBuilder<PipeRattle>& type) {
    type.Field("waterPipes", &PipeRattle::waterPipes);
    type.Field("pipeGroups", &PipeRattle::pipeGroups);
    type.Method("ShockWave", &PipeRattle::ShockWave);
    // The casts pick one overload each, since the bare name is ambiguous.
    type.Method("EnableWater", static_cast<void (PipeRattle::*)(bool)>(&PipeRattle::EnableWater));
    type.Method("EnableWater", static_cast<void (PipeRattle::*)(const std::string&, bool)>(&PipeRattle::EnableWater));
}

void PipeRattle::ShockWave(Vector3 pos) { sources.push_back({pos}); }

void PipeRattle::PlayWarpSound(bool entering) {
    // The emitters are shared statics, so before set-up has found them this stays silent.
    if (const auto emitter = entering ? warpStart : warpEnd) emitter->Play();
}

void PipeRattle::OnEnable() {
    PlayerController::OnPlayerSpellSend += {this, &PipeRattle::OnSpell};
    PlayerController::OnPlayerButterflyChange += {this, &PipeRattle::ShakeAroundPlayer};
}

void PipeRattle::OnDisable() {
    // Must mirror `OnEnable`, or the player's events would go on reaching a disabled object.
    PlayerController::OnPlayerSpellSend -= {this, &PipeRattle::OnSpell};
    PlayerController::OnPlayerButterflyChange -= {this, &PipeRattle::ShakeAroundPlayer};
}

void PipeRattle::OnStart() {
    // Room for the waves of a busy moment, so that a shock wave in play takes no memory.
    constexpr std::size_t WaveRoom = 16;
    sources.reserve(WaveRoom);
    SetUpOrSwitchOff(*this, [this] { SetUp(); });
}

void PipeRattle::SetUp() {
    if (const auto player = SceneObject::FindComponent<PlayerController>()) target = &player->GetTransform();

    for (int i = 0; i < CountOf(waterPipes); ++i) {
        WaterPipe& pipe = waterPipes[i];
        if (!pipe.parentObject) continue;
        // `emplace` refuses a name it already holds, and that ends set-up with an error;
        // `EnableWater` could not tell the two pipes apart.
        Need(pipeDict.emplace(pipe.parentObject->Name(), i).second, "a name of its own for each water pipe");
        // Water that is on from the start is at full strength at once, without the rise of one
        // second.
        pipe.water = pipe.waterFlow ? 1 : 0;
    }

    const auto emitters = Owner().GetComponents<SoundEmitter>();
    Need(emitters.size() >= 3, "three sound emitters");
    // The order of the emitters on the object decides which sound is which.
    rattleSound = emitters[0];
    warpStart = emitters[1];
    warpEnd = emitters[2];
    FindPipes();
}

void PipeRattle::FindPipes() {
    for (const auto& renderer : SceneObject::FindComponents<MeshRenderer>()) {
        if (renderer->Name().find("Pipe") == std::string::npos) continue;
        PipeSegment& segment = pipes.emplace_back(*renderer, Random::Global().RangeInt(0, 100000));
        segment.waterPipe = FirstAbove(*segment.trans, waterPipes, &WaterPipe::parentObject);
        // Adding one turns the -1 for no group into 0, the slot that ungrouped pieces share in
        // `ids`.
        segment.pipeGroup = FirstAbove(*segment.trans, pipeGroups, std::identity()) + 1;
    }
}

void PipeRattle::ShakeAroundPlayer() {
    if (target) ShockWave(target->Position());
}

void PipeRattle::EnableWater(bool enable) {
    for (WaterPipe& pipe : waterPipes) pipe.waterFlow = enable;
}

void PipeRattle::EnableWater(const std::string& pipeName, bool enable) {
    // An unknown name is ignored.
    if (const auto found = pipeDict.find(pipeName); found != pipeDict.end())
        At(waterPipes, found->second).waterFlow = enable;
}

void PipeRattle::OnFrame() {
    const float dt = Time::Delta();
    for (WaterPipe& pipe : waterPipes) pipe.water = Math::Clamp01(pipe.water + (pipe.waterFlow ? dt : -dt));
    // A wave speeds up a little as it ages: from 0.25 it takes about 1.27 seconds to pass 1.
    for (ShakeSource& source : sources) source.t += dt * (source.t * 0.15f + 0.5f);
    std::erase_if(sources, [](const ShakeSource& source) { return source.t > 1; });
}

void PipeRattle::OnLateFrame() {
    if (Application::IsDevBuild() && Input::GetKeyDown(KeyCode::L))
        for (WaterPipe& pipe : waterPipes) pipe.waterFlow = !pipe.waterFlow;

    // Every piece is updated even when no wave reaches it, because calming down happens in
    // `Update` as well. Waves that overlap add up.
    for (PipeSegment& segment : pipes) {
        float waves = 0;
        for (const ShakeSource& source : sources) waves += source.ValueAt(segment.pivot);
        segment.Update(waves * 0.75f, segment.waterPipe < 0 ? 0 : At(waterPipes, segment.waterPipe).water);
    }
    UpdateSound();
}

void PipeRattle::UpdateSound() {
    currentRattle = 0;
    // One slot for each group and slot 0 for the ungrouped pieces, which together count as a
    // single pipe.
    ids.assign(pipeGroups.size() + 1, false);
    for (const PipeSegment& segment : pipes) {
        currentRattle += segment.dryAmount;
        if (segment.dryAmount > Still) ids.at(segment.pipeGroup) = true;
    }
    auto rattling = static_cast<float>(std::count(ids.begin(), ids.end(), true));
    for (const auto& warp : warpRattles) {
        const float rattle = warp->GetTotalRattle();
        currentRattle += rattle;
        if (rattle > Still) ++rattling;
    }
    // Eased, so that the sound does not jump when a pipe starts or stops counting.
    activePipes = Math::Lerp(activePipes, rattling, Time::Delta() * 5);

    if (!rattleSound) return;
    rattleSound->SetParameter("PipeRattle", currentRattle);
    rattleSound->SetParameter("ActivePipes", activePipes);
}

void PipeWarpRattle::Describe(TypeBuilder<PipeWarpRattle>& type) { type.Field("pipes", &PipeWarpRattle::pipes); }

void PipeWarpRattle::OnEnable() { PipeRattle::warpRattles.push_back(this); }

void PipeWarpRattle::OnDisable() { std::erase(PipeRattle::warpRattles, Ref<PipeWarpRattle>(this)); }

void PipeWarpRattle::OnStart() {
    segments.resize(pipes.size());
    // A pipe without a mesh keeps a default segment, which ignores updates. The indices thus still
    // match the places along the pipe.
    for (int i = 0; i < CountOf(pipes); ++i)
        if (const auto piece = FirstChildMesh(pipes[i])) segments[i] = {*piece, i};
}

void PipeWarpRattle::PipeUpdate(float l) {
    for (int i = 0; i < CountOf(segments); ++i) {
        // With four pieces the places are 0.325, 0.575, 0.825 and 1.075. At an `l` of 0.5 the
        // middle of the bump is at 0.825, so the amounts are 0, 0.41, 1 and 0.41. At 0 and at 1
        // the bump lies just off the pipe.
        const float place = static_cast<float>(i) / static_cast<float>(segments.size()) + shakeHalf;
        const float offBump = Math::Min(std::abs(total * l - place) / shakeHalf, 1);
        segments[i].Update(1 - Math::Square(offBump));
    }
}

void PipeWarpRattle::EntranceRattle(bool first, float l) {
    if (!segments.empty()) (first ? segments.front() : segments.back()).Update(1 - l);
}

void PipeWarpRattle::Calm() {
    // Has to be called in each frame until the pieces rest; from the strongest shake, 1.75, that
    // takes about 0.9 seconds.
    for (auto& segment : segments) segment.Update(0);
}

float PipeWarpRattle::GetTotalRattle() const {
    float sum = 0;
    for (const auto& segment : segments) sum += segment.dryAmount;
    return sum;
}
