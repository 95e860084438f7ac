/*
 * Reads a recipe and the phrases it draws on, and turns each track's text into timed notes. The
 * words become chords measured in steps, an arpeggio may break these up, InOrder gives them times
 * in seconds, and scatter may replace that order with random places. Offset, transposition, gain
 * and pan come last, so they apply to both kinds. One Dice serves the tracks in turn, so a change
 * in one track's number of notes also changes what later tracks draw.
 */
#include "Recipe.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Signal.h"

namespace sounds {
namespace {

using Json = nlohmann::json;

/// Notes that begin together; none for a rest.
struct Chord {
    std::vector<float> hertz;
    float steps = 1;
};

// Comments are allowed in the JSON. A file that cannot be opened reads as empty and throws as a
// parse error.
Json ReadJson(const std::string& path) { return Json::parse(std::ifstream(path), nullptr, true, true); }

// A misspelt field would otherwise be passed over and its default used unnoticed.
void ExpectOnly(const Json& object, std::initializer_list<std::string_view> members) {
    for (const auto& member : object.items()) {
        if (std::ranges::count(members, member.key()) == 0) throw std::runtime_error("unknown field " + member.key());
    }
}

// An absent field gives no value, so that the caller can choose the fallback.
std::optional<float> FindPositive(const Json& object, const std::string& member) {
    if (!object.contains(member)) return std::nullopt;
    if (object[member].get<float>() <= 0) throw std::runtime_error(member + " must be above zero");
    return object[member].get<float>();
}

/// "F#4", "Bb3", or a number of hertz.
float ParsePitch(const std::string& text) {
    if (!text.empty() && text[0] >= '1' && text[0] <= '9') return std::stof(text);

    // The place in this string is the number of semitones above C: E is 4, F is 5, A is 9.
    const std::size_t letter = text.empty() ? text.npos : std::string_view("C D EF G A B").find(text[0]);
    const int accidental = text.size() != 3 ? 0 : text[1] == '#' ? 1 : text[1] == 'b' ? -1 : 0;
    if (letter == text.npos || text.size() != (accidental ? 3u : 2u) || !std::isdigit(text.back())) {
        throw std::runtime_error("\"" + text + "\" is not a note");
    }
    // Semitones from A4: "Bb3" gives -12 + 11 - 1 - 9 = -11, about 233 hertz.
    const int aboveConcertA = 12 * (text.back() - '4') + static_cast<int>(letter) + accidental - 9;
    return 440 * Transposition(static_cast<float>(aboveConcertA));
}

// "C4+E4:2" is two notes for 2 steps and "-:3" a rest of 3; without a colon the length is 1.
Chord ParseChord(const std::string& word) {
    Chord chord;
    const std::size_t colon = word.find(':');
    if (colon != word.npos) chord.steps = std::stof(word.substr(colon + 1));
    if (chord.steps <= 0) throw std::runtime_error("\"" + word + "\" has no length");
    std::istringstream pitches(word.substr(0, colon));
    for (std::string pitch; std::getline(pitches, pitch, '+') && pitch != "-";)
        chord.hertz.push_back(ParsePitch(pitch));
    return chord;
}

void ParseScore(const std::string& text, const Json& phrases, std::vector<Chord>& score) {
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        // The nested call gets no phrases, so a phrase that names another throws, and none can go
        // round for ever.
        if (word[0] == '@') ParseScore(phrases.at(word.substr(1)), Json::object(), score);
        else if (word != "|") score.push_back(ParseChord(word));
    }
}

/// Spreads each chord out, one note a step; `order` picks them, and past the top of the chord goes up an octave.
std::vector<Chord> Arpeggiate(const std::vector<Chord>& score, const std::vector<unsigned>& order, float perStep) {
    if (order.empty()) throw std::runtime_error("an arpeggio needs an order");
    std::vector<Chord> broken;
    for (const Chord& chord : score) {
        for (std::size_t i = 0; static_cast<float>(i) < chord.steps * perStep; ++i) {
            broken.push_back({{}, 1 / perStep});
            // The empty chord just added keeps the rest's time.
            if (chord.hertz.empty()) continue;
            // In a chord of three, pick 3 is the first note again (3 % 3 = 0), one octave up (3 /
            // 3 = 1).
            const std::size_t pick = order[i % order.size()], count = chord.hertz.size();
            broken.back().hertz = {std::ldexp(chord.hertz[pick % count], static_cast<int>(pick / count))};
        }
    }
    return broken;
}

std::vector<Note> InOrder(const std::vector<Chord>& score, int times, float step) {
    std::vector<Note> notes;
    // A double, so that a long score gathers less rounding error.
    double now = 0;
    for (int pass = 0; pass < times; ++pass) {
        for (const Chord& chord : score) {
            for (float hertz : chord.hertz) notes.push_back({static_cast<float>(now), chord.steps * step, hertz});
            now += chord.steps * step;
        }
    }
    return notes;
}

/// One note in each of `count` equal shares of the span, so that chance leaves no long gaps.
std::vector<Note> Scattered(const std::vector<Note>& choices, int count, float span, Dice& dice) {
    std::vector<Note> notes;
    for (int i = 0; i < count && !choices.empty(); ++i) {
        // Needs dice.Value() to stay below 1, or the index would pass the end.
        Note note = choices[static_cast<std::size_t>(dice.Value() * static_cast<float>(choices.size()))];
        // With 4 notes over 8 seconds, the second starts between 2 and 4.
        note.start = (static_cast<float>(i) + dice.Value()) * span / static_cast<float>(count);
        // From 0.3 to 1; the product of two draws makes quiet notes more common.
        note.gain = 0.3f + 0.7f * dice.Value() * dice.Value();
        notes.push_back(note);
    }
    return notes;
}

std::vector<Note> ReadNotes(const Json& track, const Json& top, const Json& phrases, Dice& dice) {
    std::vector<Chord> score;
    ParseScore(track.at("notes"), phrases, score);
    if (track.contains("arpeggio")) {
        score = Arpeggiate(score, track["arpeggio"], FindPositive(track, "perStep").value_or(1));
    }
    const float step = FindPositive(track, "step").value_or(FindPositive(top, "step").value_or(1));
    std::vector<Note> notes = InOrder(score, track.value("repeat", 1), step);
    if (track.contains("scatter")) {
        notes = Scattered(notes, track["scatter"], FindPositive(track, "span").value_or(top.value("loop", 1.0f)), dice);
    }

    constexpr float Unevenness = 0.15f;
    for (Note& note : notes) {
        note.start += FindPositive(track, "at").value_or(0);
        note.hertz *= Transposition(track.value("transpose", 0.0f));
        note.gain *= track.value("gain", 1.0f) * (1 - Unevenness * dice.Value());
        // AddNote needs a pan between -1 and 1. The dice are thrown even when spread is 0, so
        // turning it on leaves the other draws as they were.
        note.pan = std::clamp(track.value("pan", 0.0f) + track.value("spread", 0.0f) * dice.Signed(), -1.0f, 1.0f);
    }
    return notes;
}

Playing ReadPlaying(const Json& track) {
    // These three stay empty if not given, and the instrument's own times are used.
    Playing playing{FindPositive(track, "attack"), FindPositive(track, "release"), FindPositive(track, "decay")};
    playing.bright = FindPositive(track, "bright").value_or(playing.bright);
    playing.resonance = FindPositive(track, "resonance").value_or(playing.resonance);
    playing.glide = track.value("glide", 0.0f);
    playing.sway = track.value("sway", 0.0f);
    std::tie(playing.flutterRate, playing.flutterDepth) = track.value("flutter", std::pair(0.0f, 0.0f));
    return playing;
}

}  // namespace

Recipe ReadRecipe(const std::string& path, const std::string& phrasesPath) {
    const Json top = ReadJson(path), phrases = ReadJson(phrasesPath);
    ExpectOnly(top, {"loop", "stereo", "reverb", "reverbSeconds", "step", "tracks"});
    Recipe recipe{FindPositive(top, "loop").value_or(0), top.value("stereo", false), top.value("reverb", 0.0f)};
    recipe.reverbSeconds = FindPositive(top, "reverbSeconds").value_or(recipe.reverbSeconds);

    Dice dice;
    for (const Json& track : top.at("tracks")) {
        try {
            ExpectOnly(track, {"play",    "notes", "step",    "at",   "repeat",  "transpose", "arpeggio",
                               "perStep", "span",  "scatter", "gain", "pan",     "spread",    "attack",
                               "release", "decay", "glide",   "sway", "flutter", "bright",    "resonance"});
            recipe.tracks.push_back({track.at("play"), ReadPlaying(track), ReadNotes(track, top, phrases, dice)});
        } catch (const std::exception& error) {
            // The failed track has not been added yet, so the size is its index.
            throw std::runtime_error("tracks[" + std::to_string(recipe.tracks.size()) + "]: " + error.what());
        }
    }
    return recipe;
}

}  // namespace sounds
