/*
 * Adds up the notes of all tracks in one stereo mix and brings it to a common loudness. The order
 * of the steps matters: reverb comes before wrapping, so that its tail is folded into the loop
 * too, and the level is set after wrapping, since folding can make the start louder. Only a sound
 * without a loop loses its silent tail, as a loop must keep its length.
 */
#include "Mixdown.h"

#include <algorithm>
#include <stdexcept>

#include "Instruments.h"
#include "Reverb.h"

namespace sounds {
namespace {

/// The level of a sound's loudest moment, unless its peak would pass the ceiling.
constexpr float StandardLevel = 0.18f, Ceiling = 0.8f, MomentSeconds = 0.2f;
constexpr float Inaudible = 0.0008f;

void AddNote(Stereo& mix, const Signal& signal, const Note& note) {
    const std::size_t start = SamplesIn(note.start);
    mix.Resize(std::max(mix.Size(), start + signal.size()));
    // Pan from -1 to 1 becomes 0 to a quarter turn, which keeps the power the same everywhere: the
    // middle gives 0.71 to both sides.
    const float angle = (note.pan + 1) * Pi / 4;
    const float left = note.gain * std::cos(angle), right = note.gain * std::sin(angle);
    for (std::size_t i = 0; i < signal.size(); ++i) {
        mix.left[start + i] += left * signal[i];
        mix.right[start + i] += right * signal[i];
    }
}

/// What rings on past the end of a loop is heard at its start, so there is no seam.
void Wrap(Signal& signal, std::size_t length) {
    // A tail longer than the loop goes round more than once; a mix shorter than the loop is padded
    // with silence.
    for (std::size_t i = length; i < signal.size(); ++i) signal[i % length] += signal[i];
    signal.resize(length);
}

void Normalize(Stereo& mix) {
    const std::size_t moment = SamplesIn(MomentSeconds);
    const auto power = [&](std::size_t i) { return (mix.left[i] * mix.left[i] + mix.right[i] * mix.right[i]) / 2.0; };
    double energy = 0, loudest = 0;
    float peak = 0;
    for (std::size_t i = 0; i < mix.Size(); ++i) {
        energy += power(i) - (i >= moment ? power(i - moment) : 0);
        loudest = std::max(loudest, energy);
        peak = std::max({peak, std::abs(mix.left[i]), std::abs(mix.right[i])});
    }
    // A sample that is not finite spoils the running sum for good, so one test at the end finds
    // it.
    if (peak == 0 || !std::isfinite(energy)) throw std::runtime_error("the recipe makes no sound");

    const auto level = static_cast<float>(std::sqrt(loudest / static_cast<double>(moment)));
    // A level of 0.09 and a peak of 0.5 give min(2, 1.6) = 1.6: the ceiling wins.
    const float gain = std::min(StandardLevel / level, Ceiling / peak);
    for (Signal* channel : {&mix.left, &mix.right}) {
        for (float& sample : *channel) sample *= gain;
    }
}

void TrimTail(Stereo& mix) {
    std::size_t size = mix.Size();
    while (size > 1 && std::abs(mix.left[size - 1]) < Inaudible && std::abs(mix.right[size - 1]) < Inaudible) --size;
    mix.Resize(size);
}

}  // namespace

Stereo MixDown(const Recipe& recipe) {
    Stereo mix;
    Dice dice;
    for (const Track& track : recipe.tracks) {
        for (const Note& note : track.notes) AddNote(mix, PlayNote(track, note, dice), note);
    }
    if (recipe.reverb > 0) AddReverb(mix, recipe.reverb, recipe.reverbSeconds);
    if (!recipe.stereo) mix.right = mix.left;

    const std::size_t loopLength = SamplesIn(recipe.loopSeconds);
    if (loopLength > 0) Wrap(mix.left, loopLength), Wrap(mix.right, loopLength);
    Normalize(mix);
    if (loopLength == 0) TrimTail(mix);
    return mix;
}

}  // namespace sounds
