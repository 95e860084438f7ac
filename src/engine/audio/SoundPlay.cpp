/*
 * Runs one play of a sound event on the engine's own time. Advance moves the fade and the
 * playheads and follows the emitter, Place turns the stored position into nearness and pan, and
 * Sound multiplies all of these into a mix that opens, updates or drops each voice's source. The
 * playheads move whether or not a source exists, so a voice that was inaudible comes back at the
 * right spot.
 */
#include "engine/audio/SoundPlay.h"

#include <utility>

#include "engine/math/Random.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

constexpr float QuietestAudible = 0.001f;
constexpr float LowestPitch = 0.1f;
/// Sources stay in front of the listener, where both ears still hear some of them.
constexpr float WidestPan = 0.45f;

// Without curves the product stays 1, and the layer's own volume or transposition holds.
float Factor(const SoundLayer::Curves& curves, const SoundEmitter& emitter) {
    float product = 1;
    for (const auto& [parameter, curve] : curves) product *= curve.Evaluate(emitter.Parameter(parameter));
    return product;
}

float PickTransposition(const std::vector<float>& semitones, Random& random) {
    // Twelve semitones are an octave: 12 gives a ratio of 2, and -12 gives 0.5.
    return semitones.empty() ? 1 : std::exp2(semitones[random.RangeInt(0, CountOf(semitones))] / 12);
}

}  // namespace

SoundPlay::SoundPlay(const SoundEvent& played, SoundEmitter& player, Random& random)
    : event(played), emitter(player), fade(played.fadeIn > 0 ? 0 : 1) {
    for (std::size_t i = 0; i < event.layers.size(); ++i) {
        Voice& voice = voices[i];
        voice.clip = &SoundClip::Named(event.layers[i].clip);
        voice.transposition = PickTransposition(event.layers[i].semitones, random);
        // Two fires that were lit together must not crackle as one.
        if (event.loop && event.far > 0) voice.playhead = random.Range(0, voice.clip->Seconds());
    }
    // A blend of 1 takes the emitter's values whole, as there are none yet to glide from.
    FollowEmitter(1);
}

bool SoundPlay::IsOver() const {
    // This is the only end for a loop. A one-shot is also over once every layer has run out.
    if (stopping && fade == 0) return true;
    return !event.loop && std::ranges::all_of(Voices(), [&](const Voice& voice) { return HasEnded(voice); });
}

int SoundPlay::AudibleVoices() const {
    return static_cast<int>(std::ranges::count_if(Voices(), [&](const Voice& voice) { return GainOf(voice) > 0; }));
}

void SoundPlay::Resume(SoundEmitter& player) {
    emitter = player;
    stopping = false;
}

void SoundPlay::Advance(float seconds) {
    // It was started during this frame: none of it has been heard, and its parameters may have been set since.
    if (std::exchange(fresh, false)) return FollowEmitter(1);

    // The exponential makes the glide independent of the frame rate: after `glide` seconds about
    // 63% of the gap is closed, however many frames that took.
    FollowEmitter(1 - std::exp(-seconds / event.glide));
    const float fadeTime = stopping ? event.fadeOut : event.fadeIn;
    fade = Math::MoveTowards(fade, stopping ? 0 : 1, fadeTime > 0 ? seconds / fadeTime : 1);
    for (Voice& voice : Voices()) {
        voice.playhead += seconds * voice.pitch;
        // The wrap keeps the playhead inside the clip. A clip of no length is left out, as fmod by
        // zero is not a number.
        if (event.loop && voice.clip->Seconds() > 0) voice.playhead = std::fmod(voice.playhead, voice.clip->Seconds());
    }
}

void SoundPlay::FollowEmitter(float blend) {
    // A loop would otherwise play on for ever once its emitter is gone. A one-shot simply plays
    // out.
    if (!emitter && event.loop) FadeOut();
    if (!emitter) return;
    position = emitter->GetTransform().Position();
    for (std::size_t i = 0; i < event.layers.size(); ++i) {
        const SoundLayer& layer = event.layers[i];
        Voice& voice = voices[i];
        const float gain = emitter->volume * event.volume * layer.volume * Factor(layer.volumeBy, *emitter);
        const float pitch = Math::Max(voice.transposition * Factor(layer.pitchBy, *emitter), LowestPitch);
        voice.gain = Math::Lerp(voice.gain, gain, blend);
        voice.pitch = Math::Lerp(voice.pitch, pitch, blend);
    }
}

void SoundPlay::Place(const std::optional<Ears>& ears) {
    if (!ears || event.far == 0) {
        nearness = 1;
        pan = 0;
        return;
    }
    const Vector3 offset = position - ears->position;
    const float distance = Length(offset);
    // With near 2 and far 10, a distance of 6 lies halfway and gives 0.5 squared, 0.25.
    nearness = Math::Square(Math::InverseLerp(event.far, event.near, distance));
    pan = WidestPan * Math::Ratio(Dot(offset, ears->right), Math::Max(distance, event.near));
}

bool SoundPlay::HasEnded(const Voice& voice) const { return voice.playhead >= voice.clip->Seconds(); }

float SoundPlay::GainOf(const Voice& voice) const {
    const float gain = voice.gain * nearness * Math::SmoothStep(fade);
    // Cutting faint gains to exactly 0 is what lets Sound give their sources back.
    return gain >= QuietestAudible && !HasEnded(voice) ? gain : 0;
}

void SoundPlay::Sound(float busVolume) {
    for (Voice& voice : Voices()) {
        const SoundSource::Mix mix{GainOf(voice) * busVolume, voice.pitch, pan};
        if (mix.gain == 0) {
            voice.source.reset();
        } else if (voice.source) {
            voice.source->SetMix(mix);
        } else if (SoundSource::LiveCount() < SoundDevice::MaxSources) {
            // Reached only while the device has room. Otherwise the voice keeps its time without a
            // source and tries again at the next call.
            if (!voice.buffer) voice.buffer = voice.clip->Buffer();
            voice.source.emplace(*voice.buffer, event.loop, voice.playhead, mix);
        }
    }
}

void SoundPlay::Silence() {
    for (Voice& voice : Voices()) voice.source.reset();
}

}  // namespace engine
