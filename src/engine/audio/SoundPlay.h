#pragma once

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/audio/SoundEvent.h"
#include "engine/math/Vector.h"

namespace engine {

class Random;

/// Where the game is heard from.
struct Ears {
    Vector3 position, right;
};

/// One play of an event. It keeps its own time, and holds a source on the device only for what can be heard.
class SoundPlay {
public:
    SoundPlay(const SoundEvent& played, SoundEmitter& player, Random& random);

    const SoundEvent& Event() const { return event; }
    bool IsFrom(const SoundEmitter& player) const { return emitter == &player; }
    bool IsStopping() const { return stopping; }
    bool IsOver() const;
    int AudibleVoices() const;

    /// Fades back in from wherever it stands, now following `player`.
    void Resume(SoundEmitter& player);
    void FadeOut() { stopping = true; }

    void Advance(float seconds);
    /// Without ears, nothing has a position.
    void Place(const std::optional<Ears>& ears);
    /// Brings its sources on the open device up to date.
    void Sound(float busVolume);
    /// Gives its sources back. The next `Sound` takes up from the engine's time.
    void Silence();

private:
    struct Voice {
        SoundClip* clip = nullptr;
        float playhead = 0;  ///< Seconds into the clip.
        float transposition = 1, gain = 0, pitch = 1;
        std::shared_ptr<SoundBuffer> buffer;
        std::optional<SoundSource> source;
    };

    std::span<Voice> Voices() { return {voices.data(), event.layers.size()}; }
    std::span<const Voice> Voices() const { return {voices.data(), event.layers.size()}; }
    bool HasEnded(const Voice& voice) const;
    float GainOf(const Voice& voice) const;
    void FollowEmitter(float blend);

    const SoundEvent& event;
    Ref<SoundEmitter> emitter;  ///< Once it is gone, the last place and parameters hold.
    std::array<Voice, SoundEvent::MaxLayers> voices;
    Vector3 position;
    float fade;
    float nearness = 1, pan = 0;
    bool stopping = false;
    bool fresh = true;
};

}  // namespace engine
