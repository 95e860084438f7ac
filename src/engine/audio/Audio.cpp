/*
 * Keeps the running sound plays and drives them from the frame clock. Emitters come in through
 * Mixer: Play resumes a loop or fills a slot with a new SoundPlay, while Stop only starts a fade.
 * Update advances the plays, ends those that are over, places the rest relative to the ears and
 * lets them sound if a card is open. Slots move between plays and spareSlots by splicing. Render
 * places and sounds the plays for a headless run without advancing them.
 */
#include "engine/audio/Audio.h"

#include <list>

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundPlay.h"
#include "engine/math/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

bool isHeadless = true;
std::unique_ptr<SoundDevice> device;
Audio::Bus masterBus;
std::vector<Ref<SoundListener>> listeners;
std::unordered_map<const SoundEvent*, int> startedCounts;
/// Its own, so that adding a sound changes nothing else in a seeded run.
Random variation;

/// Oldest first. Ended plays leave their slots in `spareSlots`, so that a footstep allocates nothing.
std::list<std::optional<SoundPlay>> plays, spareSlots;
/// Slots made at the start, more than a scene's sounds ever fill at once, so that a busy moment allocates nothing.
constexpr std::size_t SlotsAtStart = 64;

// The play is built while its slot is still spare, so a constructor that throws leaves no empty
// slot in plays. The other functions rely on this: they dereference each slot in plays without
// checking it.
void StartPlay(const SoundEvent& event, SoundEmitter& emitter) {
    if (spareSlots.empty()) spareSlots.emplace_back();
    spareSlots.front().emplace(event, emitter, variation);
    plays.splice(plays.end(), spareSlots, spareSlots.begin());
    ++startedCounts[&event];
}

template <class Condition> void EndPlays(Condition shouldEnd) {
    // The iterator moves on before the slot is spliced away; afterwards, stepping from the slot
    // would walk through spareSlots.
    for (auto next = plays.begin(); next != plays.end();) {
        const auto slot = next++;
        if (!shouldEnd(**slot)) continue;
        slot->reset();
        spareSlots.splice(spareSlots.end(), plays, slot);
    }
}

// Plays that are fading out match too, so a loop asked for again during its fade is resumed, not
// doubled.
SoundPlay* FindLoop(const SoundEvent& event, const SoundEmitter& emitter) {
    for (auto& play : plays) {
        if (&play->Event() == &event && (event.shared || play->IsFrom(emitter))) return &*play;
    }
    return nullptr;
}

// Counts from the newest play back and leaves room for the one about to start. With maxPlays at 4,
// the three newest go on and the fourth and older ones fade.
void MakeRoomFor(const SoundEvent& event) {
    int newer = 0;
    for (auto slot = plays.rbegin(); slot != plays.rend(); ++slot) {
        SoundPlay& play = **slot;
        if (&play.Event() == &event && ++newer >= event.maxPlays) play.FadeOut();
    }
}

// Position and direction can come from different objects: the position from the last listener, the
// right-hand direction from the main camera. Without a camera the world's right stands in; with
// neither there are no ears.
std::optional<Ears> FindEars() {
    const Ref<Camera> camera = Camera::Main();
    if (!camera && listeners.empty()) return std::nullopt;
    const Transform& place = listeners.empty() ? camera->GetTransform() : listeners.back()->GetTransform();
    return Ears{place.Position(), camera ? camera->GetTransform().Right() : Vector3::Right};
}

void PlaceAll() {
    const std::optional<Ears> ears = FindEars();
    for (auto& play : plays) play->Place(ears);
}

void SoundAll() {
    for (auto& play : plays) play->Sound(masterBus.Volume());
}

}  // namespace

void Mixer::Prepare(const SoundEvent& event) {
    if (!Application::IsPlaying()) return;
    // Asking for the length is what opens the file.
    for (const SoundLayer& layer : event.layers) SoundClip::Named(layer.clip).Seconds();
    startedCounts.try_emplace(&event, 0);
}

void Mixer::Play(const SoundEvent& event, SoundEmitter& emitter) {
    if (!Application::IsPlaying()) return;
    if (!event.loop) MakeRoomFor(event);
    else if (SoundPlay* running = FindLoop(event, emitter)) return running->Resume(emitter);
    StartPlay(event, emitter);
}

bool Mixer::IsPlaying(const SoundEmitter& emitter) {
    return std::ranges::any_of(plays, [&](const auto& play) { return play->IsFrom(emitter) && !play->IsStopping(); });
}

void Mixer::Stop(const SoundEmitter& emitter) {
    for (auto& play : plays) {
        if (play->IsFrom(emitter)) play->FadeOut();
    }
}

void Mixer::StopLoops(const SoundEmitter& emitter) {
    for (auto& play : plays) {
        if (play->IsFrom(emitter) && play->Event().loop) play->FadeOut();
    }
}

void Mixer::AddListener(SoundListener& listener) { listeners.push_back(listener); }
void Mixer::RemoveListener(const SoundListener& listener) { std::erase(listeners, &listener); }

namespace Audio {

// NaN fails the comparison and so becomes 0, as a negative gain does; 1.5 becomes 1.
void Bus::SetVolume(float gain) { volume = gain > 0 ? Math::Min(gain, 1) : 0; }

void Bus::StopAllEvents(SoundStop how) {
    for (auto& play : plays) play->FadeOut();
    if (how == SoundStop::AtOnce) EndPlays([](const SoundPlay&) { return true; });
}

Bus& GetBus(std::string_view path) {
    if (path != MasterBusPath) throw ArgumentError(fmt::format("there is no bus \"{}\"", path));
    return masterBus;
}

bool EventExists(std::string_view path) { return SoundEvent::Find(path) != nullptr; }

// An unknown path gives a null event, which equals no play's event, so the count is 0.
int PlayingCount(std::string_view path) {
    const SoundEvent* event = SoundEvent::Find(path);
    return static_cast<int>(std::ranges::count_if(plays, [&](const auto& play) { return &play->Event() == event; }));
}

// An unknown path looks up the null key, which StartPlay never counts, so the result is 0.
int StartedCount(std::string_view path) { return startedCounts[SoundEvent::Find(path)]; }

Statistics GetStatistics() {
    Statistics statistics{CountOf(plays), 0, SoundSource::LiveCount(), SoundBuffer::LiveBytes()};
    for (const auto& play : plays) statistics.voices += play->AudibleVoices();
    return statistics;
}

float Recording::Level() const { return std::sqrt((Math::Square(Level(0)) + Math::Square(Level(1))) / 2); }

// Channels alternate, so the loop starts at the channel's number and steps by two. For samples
// 0.5, 0, -0.5, 0 the left energy is 0.5 over two frames, a level of 0.5.
float Recording::Level(int channel) const {
    double energy = 0;
    for (std::size_t i = channel; i < samples.size(); i += 2) energy += Math::Square(samples[i]);
    return std::sqrt(Math::Ratio(static_cast<float>(energy), static_cast<float>(samples.size() / 2)));
}

Recording Render(float seconds) {
    if (isHeadless && !device) device = SoundDevice::Open(SoundDevice::Output::Memory);
    if (!isHeadless || !device) throw Error("sound cannot be rendered to memory in this run");

    // Frames are rounded before doubling, so the size is always even: 0.5 seconds are 22050
    // frames, or 44100 floats. A negative time gives none.
    Recording recording{std::vector<float>(2 * Math::RoundToInt(Math::Max(seconds, 0) * RenderRate))};
    PlaceAll();
    SoundAll();
    device->Render(recording.samples);

    // The device lets stopped sources die away; none of that belongs in the next recording.
    for (auto& play : plays) play->Silence();
    // Holds 2048 stereo frames, about 46 ms at RenderRate, which are rendered and thrown away.
    std::array<float, 4096> leftovers;
    device->Render(leftovers);
    return recording;
}

void Start(bool headless) {
    isHeadless = headless;
    // Slots are made only if none exist, so starting again does not add more.
    if (plays.empty() && spareSlots.empty()) spareSlots.resize(SlotsAtStart);
    if (headless || !Application::IsPlaying()) return;
    device = SoundDevice::Open(SoundDevice::Output::SoundCard);
    if (!device) Log::Warning("No sound device could be opened; the game will be silent");
}

void Update() {
    if (plays.empty()) return;
    for (auto& play : plays) play->Advance(Time::UnscaledDelta());
    // Finished plays go before placing and sounding, so these only deal with plays that continue.
    EndPlays([](const SoundPlay& play) { return play.IsOver(); });
    PlaceAll();
    if (device && !isHeadless) SoundAll();
}

void SetSuspended(bool suspended) {
    if (device && !isHeadless) device->SetPaused(suspended);
}

// The order matters: the plays and the buffers kept by the clips have to go while the device is
// still open.
void Stop() {
    plays.clear();
    SoundClip::ForgetAll();
    device.reset();
}

}  // namespace Audio
}  // namespace engine
