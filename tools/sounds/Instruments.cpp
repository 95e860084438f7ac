/*
 * Turns one note of a track into the samples of a single channel, in one of three ways: struck
 * instruments add up decaying sine waves, held ones read a table of harmonics once for each
 * player, and noise is filtered into a moving band. Each way takes its signal's length from an
 * Envelope, fills it, and has Shape apply the envelope last; flutter comes on top of that. The
 * random draws come from the caller's Dice, so one draw more or less in a note shifts what later
 * notes get.
 */
#include "Instruments.h"

#include <algorithm>
#include <array>
#include <complex>
#include <map>
#include <span>
#include <stdexcept>

namespace sounds {
namespace {

/// A decay time is how long a sound takes to fall by 60 dB, which is this many times by e.
constexpr float DecayExponent = 6.9f;
/// Pitch and filters move once in this many samples.
constexpr std::size_t Block = 32;

float SecondsAt(std::size_t sample) { return static_cast<float>(sample) / Rate; }

/// A smooth random course between -1 and 1.
class Wander {
public:
    Wander(float turnsPerSecond, Dice& source) : rate(turnsPerSecond), dice(source) {}

    /// The times asked for must not run backwards.
    float At(float seconds) {
        // A turn lasts 1 / rate seconds and runs from one random point to the next. At a rate of
        // 3, 0.5 seconds is 1.5 turns: the loop moves on once and t is 0.5, halfway between the
        // points. Passed points are not kept, so an earlier time would make t negative.
        for (; seconds * rate >= turn + 1; ++turn) from = to, to = dice.Signed();
        const float t = seconds * rate - turn;
        return from + (to - from) * t * t * (3 - 2 * t);
    }

private:
    float rate;
    // Must stay declared before from and to, whose initialisers draw from it.
    Dice& dice;
    float turn = 0, from = dice.Signed(), to = dice.Signed();
};

/// Scales a signal by a function of time that is sampled once a block.
template <class Gain> void Shape(Signal& signal, Gain gainAt) {
    // The gain runs in a straight line from each block's start to the next one's, so it does not
    // step. The times passed to gainAt only rise, which a Wander inside it needs.
    float next = gainAt(0);
    for (std::size_t start = 0; start < signal.size(); start += Block) {
        const float first = next;
        next = gainAt(SecondsAt(start + Block));
        const std::size_t count = std::min(Block, signal.size() - start);
        for (std::size_t i = 0; i < count; ++i) signal[start + i] *= first + (next - first) * i / Block;
    }
}

/// Rise and fall are quarter sines, so that a note fading into an equal one keeps its power.
struct Envelope {
    // All in seconds. The hold counts from the note's start, so it includes the attack.
    float attack, hold, release, decay;

    // What the track sets wins over the instrument's own. An infinite decay makes the fall exactly
    // 1 and leaves the length to hold and release.
    Envelope(const Playing& playing, const Note& note, float ownAttack, float ownRelease)
        : attack(playing.attack.value_or(ownAttack)),
          hold(note.seconds),
          release(playing.release.value_or(ownRelease)),
          decay(playing.decay.value_or(INFINITY)) {}

    std::size_t Samples() const { return SamplesIn(std::min(hold + release, attack + decay)); }

    // The factors multiply, so a note shorter than its attack starts to fall before it has fully
    // risen. With a hold of 1 and a release of 0.5, 1.25 seconds gives a falling ramp of sin(45°),
    // about 0.71.
    float operator()(float seconds) const {
        const auto ramp = [](float t) { return std::sin(std::clamp(t, 0.0f, 1.0f) * Pi / 2); };
        const float fallen = std::exp(-DecayExponent * std::max(seconds - attack, 0.0f) / decay);
        return ramp(seconds / attack) * ramp((hold + release - seconds) / release) * fallen;
    }
};

// In semitones, reached at the note's end and kept through its release: a glide of 12 over a 2
// second note stands at 3 after 0.5 seconds.
float GlideAt(float seconds, const Playing& playing, const Note& note) {
    return playing.glide * std::min(seconds / note.seconds, 1.0f);
}

// Struck and plucked things: overtones that ring out, each at its own pace.

struct Overtone {
    float ratio, gain, decayShare;
};

struct Struck {
    float attack, decay;
    std::vector<Overtone> overtones;
};

// Two overtones a hair apart beat against each other, which is what makes metal and strings sound alive.
const std::map<std::string, Struck> StruckInstruments = {
    {"bell",
     {0.002f,
      4,
      {{0.5f, 0.25f, 1},
       {1, 0.7f, 0.9f},
       {1.003f, 0.3f, 1},
       {2, 0.35f, 0.55f},
       {3.01f, 0.2f, 0.35f},
       {4.17f, 0.12f, 0.2f},
       {5.43f, 0.07f, 0.12f}}}},
    {"chime",
     {0.002f, 1.8f, {{1, 0.8f, 1}, {1.002f, 0.2f, 1}, {2, 0.12f, 0.5f}, {4.02f, 0.14f, 0.2f}, {6.8f, 0.05f, 0.06f}}}},
    {"harp",
     {0.003f,
      2.4f,
      {{1, 0.8f, 1},
       {2.001f, 0.4f, 0.6f},
       {3.003f, 0.18f, 0.35f},
       {4.008f, 0.1f, 0.22f},
       {5.015f, 0.06f, 0.14f},
       {7.04f, 0.03f, 0.07f}}}},
    {"piano",
     {0.003f,
      3.5f,
      {{1, 0.55f, 1},
       {1.0012f, 0.25f, 0.5f},
       {2.002f, 0.35f, 0.7f},
       {3.006f, 0.2f, 0.5f},
       {4.014f, 0.12f, 0.4f},
       {5.027f, 0.08f, 0.28f},
       {6.046f, 0.05f, 0.18f},
       {8.1f, 0.02f, 0.08f}}}},
    {"wood", {0.002f, 0.6f, {{1, 1, 1}, {3.93f, 0.25f, 0.25f}, {9.2f, 0.07f, 0.08f}}}},
    {"pipe", {0.001f, 0.5f, {{1, 0.6f, 1}, {2.76f, 0.5f, 0.7f}, {5.4f, 0.3f, 0.4f}, {8.93f, 0.15f, 0.25f}}}},
    {"stone",
     {0.001f,
      0.22f,
      {{1, 0.8f, 1},
       {1.59f, 0.5f, 0.7f},
       {2.31f, 0.4f, 0.5f},
       {3.17f, 0.3f, 0.35f},
       {4.63f, 0.2f, 0.25f},
       {7.1f, 0.15f, 0.15f}}}},
};

/// Turns a shrinking phasor; several at once, a sample apart, so that the loop vectorises.
void AddRinging(Signal& signal, float hertz, float gain, float decay) {
    constexpr std::size_t Lanes = 16;
    // One sample multiplies the wave by e to this power: the real part shrinks it, the imaginary
    // part turns it. Lane k starts k samples in, and `turn` then moves each lane on by 16 samples.
    const std::complex<double> exponent(-DecayExponent / decay / Rate, 2 * Pi * hertz / Rate);
    const std::complex<float> turn(std::exp(exponent * double{Lanes}));
    std::array<float, Lanes> x, y;
    for (std::size_t lane = 0; lane < Lanes; ++lane) {
        const std::complex<float> first(std::exp(exponent * static_cast<double>(lane)));
        x[lane] = gain * first.real(), y[lane] = gain * first.imag();
    }
    // At 1.3 decays the tone is 78 dB down, and the rest is left out. Only whole groups of lanes
    // are filled, so up to 15 samples before the end stay untouched.
    const std::size_t end = std::min(signal.size(), SamplesIn(1.3f * decay));
    for (std::size_t start = 0; start + Lanes <= end; start += Lanes) {
        for (std::size_t lane = 0; lane < Lanes; ++lane) {
            signal[start + lane] += y[lane];
            const float turned = x[lane] * turn.real() - y[lane] * turn.imag();
            y[lane] = x[lane] * turn.imag() + y[lane] * turn.real();
            x[lane] = turned;
        }
    }
}

/// It rings past the note's end unless the track gives a release, which damps it.
Signal Strike(const Struck& instrument, const Playing& playing, const Note& note) {
    const float decay = playing.decay.value_or(instrument.decay);
    // With no release given, hold and release add up to the whole decay, whatever the note's
    // length: a bell lasts 4 seconds, the last one fading. With one given, hold stays the note's
    // own length.
    Envelope envelope(playing, note, instrument.attack, decay / 4);
    if (!playing.release) envelope.hold = decay - envelope.release;
    // The overtones already decay in AddRinging; a decay here would apply it twice.
    envelope.decay = INFINITY;

    Signal signal(envelope.Samples());
    for (const auto [ratio, gain, decayShare] : instrument.overtones) {
        if (note.hertz * ratio > HighestHertz) continue;
        // At 1, bright leaves the gains as listed. At 2, the bell's overtone of ratio 2 goes from
        // 0.35 to 0.7.
        AddRinging(signal, note.hertz * ratio, gain * std::pow(ratio, playing.bright - 1), decay * decayShare);
    }
    Shape(signal, envelope);
    return signal;
}

// Held tones: one cycle of harmonics, played by a few players who are not quite in tune.

struct Held {
    float attack, release;
    // Gets a harmonic's number and its frequency, and returns its gain relative to the others;
    // Cycle evens out the total.
    float (*spectrum)(float harmonic, float hertz);
    std::vector<float> detuning;  ///< Semitones, one for each player.
    float vibrato;                ///< Semitones.
    float breath;
    float bloom;  ///< The seconds its upper harmonics take to open.
};

// 1 at the centre and one half at a distance of `width` to either side.
float Formant(float hertz, float centre, float width) { return 1 / (1 + std::pow((hertz - centre) / width, 2.0f)); }

float OpenVowel(float harmonic, float hertz) {
    return (0.35f * Formant(hertz, 300, 250) + Formant(hertz, 780, 130) + 0.55f * Formant(hertz, 1150, 140) +
            0.16f * Formant(hertz, 2900, 220) + 0.08f * Formant(hertz, 3800, 250)) /
           std::pow(harmonic, 0.7f);
}

float ClosedLips(float harmonic, float hertz) {
    return (Formant(hertz, 280, 160) + 0.2f * Formant(hertz, 750, 140) + 0.04f * Formant(hertz, 2400, 250)) /
           std::sqrt(harmonic);
}

float Strings(float harmonic, float hertz) { return Formant(hertz, 0, 900) / harmonic; }
float Brass(float harmonic, float hertz) { return Formant(hertz, 1000, 1000) / std::pow(harmonic, 0.8f); }
float Flute(float harmonic, float) { return std::pow(harmonic, -2.6f); }
float Whistle(float harmonic, float) { return harmonic == 1 ? 1 : 0; }

// The last number, bloom, must stay above zero: Hold divides now by now + bloom, and now is 0 in
// the first block.
const std::map<std::string, Held> HeldInstruments = {
    {"pad", {1.2f, 1.6f, Strings, {-0.07f, 0, 0.06f}, 0.02f, 0, 0.6f}},
    {"voice", {0.14f, 0.2f, OpenVowel, {0}, 0.28f, 0.035f, 0.12f}},
    {"choir", {0.6f, 0.9f, OpenVowel, {-0.1f, 0, 0.09f}, 0.15f, 0.03f, 0.3f}},
    {"hum", {0.12f, 0.2f, ClosedLips, {0}, 0.15f, 0.01f, 0.05f}},
    {"brass", {0.035f, 0.12f, Brass, {0}, 0.08f, 0.015f, 0.07f}},
    {"flute", {0.08f, 0.18f, Flute, {0}, 0.13f, 0.05f, 0.05f}},
    {"drop", {0.003f, 0.03f, Whistle, {0}, 0, 0, 0.01f}},
};

class Cycle {
public:
    // Harmonics are counted against the top of the note's glide, so that none climbs past
    // HighestHertz on the way. The first harmonic is always taken, which keeps power above zero
    // for the division.
    Cycle(const Held& instrument, float hertz, float highestHertz, float bright) {
        float power = 0;
        for (std::size_t n = 1; n == 1 || (n <= 48 && static_cast<float>(n) * highestHertz < HighestHertz); ++n) {
            const auto harmonic = static_cast<float>(n);
            const float gain = instrument.spectrum(harmonic, harmonic * hertz) * std::pow(harmonic, bright - 1);
            // Staggered phases keep the cycle from being one tall spike.
            for (std::size_t i = 0; i <= Size; ++i) table[i] += gain * Sines()[(i * n + 37 * n * n) % Size];
            power += gain * gain;
        }
        for (float& value : table) value /= std::sqrt(power);
    }

    /// The phase wraps with its integer.
    float At(std::uint32_t phase) const {
        // The top 10 bits pick one of 1024 entries and the low 22 the place between it and the
        // next: half a turn, 2^31, gives entry 512. Entry 1024 repeats entry 0, so index + 1 needs
        // no wrapping.
        const std::uint32_t index = phase >> FractionBits;
        const float fraction = static_cast<float>(phase % (1 << FractionBits)) / (1 << FractionBits);
        return table[index] + (table[index + 1] - table[index]) * fraction;
    }

private:
    static constexpr std::size_t Size = 1024;
    static constexpr int FractionBits = 22;
    using Table = std::array<float, Size + 1>;

    static const Table& Sines() {
        static const Table sines = [] {
            Table values;
            for (std::size_t i = 0; i <= Size; ++i) values[i] = std::sin(2 * Pi * static_cast<float>(i) / Size);
            return values;
        }();
        return sines;
    }

    Table table{};
};

/// A state-variable band-pass whose output has about the same level however it is tuned.
class BandPass {
public:
    // Keeps the filter's state, so it can be retuned between blocks without a break in the sound.
    // Until the first call the output is 0.
    void Tune(float hertz, float resonance) {
        g = std::tan(Pi * std::min(hertz, HighestHertz) / Rate);
        feedback = 1 / (1 + g * (g + 1 / resonance));
        // A higher resonance raises the peak but narrows the band, so the power that white noise
        // leaves in it goes about as g * resonance. This divides by the root of that.
        level = std::sqrt((1 + g * g) / (g * resonance));
    }

    float operator()(float input) {
        const float band = feedback * (first + g * (input - second));
        second += 2 * g * band;
        first = 2 * band - first;
        return band * level;
    }

private:
    float g = 0, feedback = 0, level = 0, first = 0, second = 0;
};

std::span<float> BlockAt(Signal& signal, std::size_t start) {
    return std::span(signal).subspan(start, std::min(Block, signal.size() - start));
}

Signal Hold(const Held& instrument, const Playing& playing, const Note& note, Dice& dice) {
    constexpr float PhaseRange = 4294967296.0f, VibratoOnset = 0.6f;
    const Envelope envelope(playing, note, instrument.attack, instrument.release);
    const float highest = note.hertz * Transposition(std::max(playing.glide, 0.0f));
    const Cycle dull(instrument, note.hertz, highest, playing.bright - 1.5f);
    const Cycle open(instrument, note.hertz, highest, playing.bright);
    // Players out of tune add up in power, not in height: three at 0.58 each come out about as
    // loud as one at 1.
    const float share = 1 / std::sqrt(static_cast<float>(instrument.detuning.size()));

    Signal signal(envelope.Samples());
    for (float detuning : instrument.detuning) {
        auto phase = static_cast<std::uint32_t>(dice.Value() * PhaseRange);
        const float vibratoRate = 5.3f + 0.4f * dice.Signed();
        Wander drift(3, dice);
        for (std::size_t start = 0; start < signal.size(); start += Block) {
            const float now = SecondsAt(start);
            const float vibrato = std::min(now / VibratoOnset, 1.0f) * std::sin(2 * Pi * vibratoRate * now);
            const float bend = GlideAt(now, playing, note) + instrument.vibrato * (vibrato + 0.4f * drift.At(now));
            const float hertz = std::min(note.hertz * Transposition(detuning + bend), HighestHertz);
            // The part of a cycle that one sample covers, scaled to 2^32: a quarter of Rate gives
            // 2^30, so four samples make a turn. Between blocks only the stride changes while
            // phase runs on, so a bend causes no click.
            const auto stride = static_cast<std::uint32_t>(hertz / Rate * PhaseRange);
            // Half open once bloom seconds have passed, three quarters after three times as long.
            const float opened = now / (now + instrument.bloom);
            for (float& sample : BlockAt(signal, start)) {
                sample += share * (dull.At(phase) * (1 - opened) + open.At(phase) * opened);
                phase += stride;
            }
        }
    }
    if (instrument.breath > 0) {
        BandPass air;
        air.Tune(1500 + note.hertz, 1.2f);
        for (float& sample : signal) sample += instrument.breath * air(dice.Signed());
    }
    Shape(signal, envelope);
    return signal;
}

/// Noise in a band around the note: wind, wings, leaves, fire.
Signal Blow(const Playing& playing, const Note& note, Dice& dice) {
    constexpr float SwaySemitones = 7;
    const Envelope envelope(playing, note, 0.002f, 0.05f);
    Signal signal(envelope.Samples());
    Wander gusts(0.45f, dice);
    BandPass band;
    float softened = 0;
    for (std::size_t start = 0; start < signal.size(); start += Block) {
        // A gust moves pitch and loudness together: at 0.5 the band rises by 3.5 semitones and the
        // sound is 1.4 times as strong.
        const float now = SecondsAt(start), gust = playing.sway * gusts.At(now);
        const float hertz = note.hertz * Transposition(GlideAt(now, playing, note) + SwaySemitones * gust);
        // The band's upper skirt alone would leave every sound hissing.
        const float softening = 1 - std::exp(-2 * Pi * 2 * playing.bright * hertz / Rate);
        band.Tune(hertz, playing.resonance);
        for (float& sample : BlockAt(signal, start)) {
            softened += softening * (band(dice.Signed()) - softened);
            sample = softened * (1 + 0.8f * gust);
        }
    }
    Shape(signal, envelope);
    return signal;
}

/// An uneven beat in the loudness.
void Flutter(Signal& signal, const Playing& playing, Dice& dice) {
    // The gain swings between 1 - flutterDepth and 1, while the wander pushes the beat up to 2
    // radians early or late.
    Wander unevenness(playing.flutterRate / 3, dice);
    Shape(signal, [&](float now) {
        return 1 - playing.flutterDepth *
                       (0.5f + 0.5f * std::sin(2 * Pi * playing.flutterRate * now + 2 * unevenness.At(now)));
    });
}

Signal Sound(const Track& track, const Note& note, Dice& dice) {
    const std::string& name = track.instrument;
    if (StruckInstruments.contains(name)) return Strike(StruckInstruments.at(name), track.playing, note);
    if (HeldInstruments.contains(name)) return Hold(HeldInstruments.at(name), track.playing, note, dice);
    if (name == "noise") return Blow(track.playing, note, dice);
    throw std::runtime_error("there is no instrument \"" + name + "\"");
}

}  // namespace

Signal PlayNote(const Track& track, const Note& note, Dice& dice) {
    Signal signal = Sound(track, note, dice);
    if (track.playing.flutterDepth > 0) Flutter(signal, track.playing, dice);
    return signal;
}

}  // namespace sounds
