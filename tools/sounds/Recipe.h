#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sounds {

/// How the notes of a track are played. What is left out is the instrument's own. See docs/sound.md.
struct Playing {
    std::optional<float> attack, release, decay;
    float bright = 1;
    float glide = 0;
    float resonance = 0.7f;
    float sway = 0;
    float flutterRate = 0, flutterDepth = 0;
};

struct Note {
    float start = 0, seconds = 0;
    float hertz = 0;
    float gain = 1, pan = 0;
};

struct Track {
    std::string instrument;
    Playing playing;
    std::vector<Note> notes;
};

struct Recipe {
    float loopSeconds = 0;  ///< Zero for a sound that plays once.
    bool stereo = false;
    float reverb = 0, reverbSeconds = 2;
    std::vector<Track> tracks;
};

/// Throws at the first fault, with the number of its track.
Recipe ReadRecipe(const std::string& path, const std::string& phrasesPath);

}  // namespace sounds
