#pragma once

#include "engine/math/Curve.h"
#include "engine/types/Type.h"

namespace engine {

/// One clip of an event, and how the emitter's parameters shape it.
struct SoundLayer {
    /// Factors by parameter name, which are multiplied together.
    using Curves = std::map<std::string, Curve>;

    std::string clip;  ///< sounds/<clip>.wav.
    float volume = 1;
    std::vector<float> semitones;  ///< Each play is transposed by one of these, at random.
    Curves volumeBy, pitchBy;

    /// In data: the fields, or just the clip's name.
    static void Describe(TypeBuilder<SoundLayer>& type);
};

/// Something the game can be heard to do: an entry of a bank in data/audio.
struct SoundEvent {
    static constexpr int MaxLayers = 4;

    std::vector<SoundLayer> layers;
    float volume = 1;
    bool loop = false;
    /// For a loop: there is one play for all emitters, and the last to ask takes it over where it stands.
    bool shared = false;
    float fadeIn = 0, fadeOut = 0.25f;
    float glide = 0.06f;  ///< About the seconds that volume and pitch take to follow a parameter.
    /// At full volume within `near` and silent from `far`. With `far` at zero it has no position.
    float near = 0, far = 0;
    int maxPlays = 4;  ///< Of an event that does not loop; one more fades the oldest out.

    static void Describe(TypeBuilder<SoundEvent>& type);
    void OnAfterRead();

    /// Null if there is none. The first call reads the banks, and throws `DataError` if one is wrong.
    static const SoundEvent* Find(std::string_view path);
    /// Every event by its path.
    static const std::map<std::string, SoundEvent, std::less<>>& All();
};

}  // namespace engine
