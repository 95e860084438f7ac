/*
 * Reads animation tracks from JSON and samples them at a given time. Reading does the costly work
 * once: it checks the order of keys, adds keys for easing and long turns, and converts rotations
 * from Euler angles to quaternions. Sample can then get by with a straight blend between two
 * neighbouring keys.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/types/Data.h"

namespace engine {
namespace {

using Channel = AnimationClip::Channel;
using Track = AnimationClip::Track;

// Brings the JSON forms of a value to one type. A number fills all four components, so 2 as a
// scale is uniform; a text is a colour; otherwise fields that are not given keep 0, 0, 0, 1.
Vector4 ReadValue(const Data& data) {
    const Json& json = data.Raw();
    if (json.IsBool()) return {json.AsBool() ? 1.0f : 0.0f};
    if (json.IsNumber()) return Vector4{1, 1, 1, 1} * data.As<float>();
    if (json.IsText()) return std::bit_cast<Vector4>(data.As<Color>());
    Vector4 value{0, 0, 0, 1};
    data.ReadFields(value);
    return value;
}

/// Adds keys between the written ones, so that straight lines can follow an easing or a long turn.
void Refine(Track& track, bool eased) {
    constexpr int StepsToEase = 16;
    constexpr float DegreesPerStep = 10, MostSteps = 1000;
    std::vector<float> times{track.times.front()};
    std::vector<Vector4> values{track.values.front()};
    for (std::size_t i = 1; i < track.times.size(); ++i) {
        const Vector4 change = track.values[i] - track.values[i - 1];
        const float turn = track.channel == Channel::Rotation ? Length(XYZ(change)) : 0;
        // A turn of 90 degrees gets 9 steps, or 16 if it is eased. The cap bounds the number of
        // keys that a huge angle can add.
        const int steps =
            std::max(eased ? StepsToEase : 1, Math::CeilToInt(Math::Min(turn / DegreesPerStep, MostSteps)));
        // Starts at 1 because the earlier key is already in the list; the last step, at t = 1, is
        // the written key itself.
        for (int step = 1; step <= steps; ++step) {
            const float t = static_cast<float>(step) / static_cast<float>(steps);
            times.push_back(Math::Lerp(track.times[i - 1], track.times[i], t));
            values.push_back(track.values[i - 1] + change * (eased ? Math::SmoothStep(t) : t));
        }
    }
    track.times = std::move(times);
    track.values = std::move(values);
}

Track ReadTarget(const Data& data) {
    const std::size_t hash = data.Key().find('#');
    // "Door#position" splits into "Door" and "position"; "#position" leaves the node empty.
    if (hash == std::string::npos) data.Fail("a track is named \"Object#position\" or \"Object#Component.member\"");
    const std::string node = data.Key().substr(0, hash), member = data.Key().substr(hash + 1);
    if (member == "position") return {node, Channel::Position};
    if (member == "rotation") return {node, Channel::Rotation};
    if (member == "scale") return {node, Channel::Scale};
    return {node, Channel::Member, member};
}

Track ReadTrack(const Data& data, bool eased) {
    Track track = ReadTarget(data);
    for (const Data& key : data.Elements()) {
        const std::vector<Data> pair = key.Elements();
        if (pair.size() != 2) key.Fail("a key is [seconds, value]");
        const float time = pair[0].As<float>();
        // Equal times are refused too, as Sample divides by the distance between neighbouring
        // keys.
        if (!track.times.empty() && time <= track.times.back()) key.Fail("keys must be in order of time");
        // A lone number on a rotation is a turn about the y axis; ReadValue would spread it over
        // all the axes.
        const bool isYaw = track.channel == Channel::Rotation && pair[1].Raw().IsNumber();
        track.times.push_back(time);
        track.values.push_back(isYaw ? Vector4{0, pair[1].As<float>()} : ReadValue(pair[1]));
        track.stepped = pair[1].Raw().IsBool();
    }
    if (track.times.empty()) data.Fail("a track needs a key");
    // Has to precede the conversion below: a turn from 0 to 360 degrees is 36 steps here, but as
    // quaternions both ends are the same orientation.
    if (!track.stepped) Refine(track, eased);
    if (track.channel == Channel::Rotation) {
        for (Vector4& value : track.values) value = std::bit_cast<Vector4>(Quaternion::Euler(XYZ(value)));
    }
    return track;
}

void ReadClip(const Data& data, AnimationClip& clip) {
    data.ExpectOnly({"type", "length", "ease", "tracks"});
    if (const auto tracks = data.Find("tracks")) {
        for (const Data& track : tracks->Members()) {
            clip.tracks.push_back(ReadTrack(track, data.Get("ease", false)));
            clip.length = Math::Max(clip.length, clip.tracks.back().times.back());
        }
    }
    clip.length = data.Get("length", clip.length);
    if (clip.length < 0) data.Fail("the length cannot be negative");
}

}  // namespace

void AnimationClip::Describe(TypeBuilder<AnimationClip>& type) { type.ReadWith<ReadClip>(); }

Vector4 AnimationClip::Track::Sample(float time) const {
    // Written as a negation so that NaN also gives the first value. Together with the next line it
    // handles a track of one key, so at least two keys remain below.
    if (!(time > times.front())) return values.front();
    if (time >= times.back()) return values.back();

    // Keys are mostly evenly spaced, so the first guess is mostly right.
    const float share = (time - times.front()) / (times.back() - times.front());
    // The upper bound keeps key + 1 valid. For keys at 0, 1 and 4 seconds, time 1.5 guesses key 0,
    // and the second loop moves on to 1.
    std::size_t key = std::min(static_cast<std::size_t>(share * (times.size() - 1)), times.size() - 2);
    while (times[key] > time) --key;
    while (times[key + 1] <= time) ++key;
    if (stepped) return values[key];

    const Vector4 from = values[key], to = values[key + 1];
    const float t = (time - times[key]) / (times[key + 1] - times[key]);
    // A quaternion and its negative are the same rotation, so flipping the sign of one end makes
    // the blend take the shorter way.
    const bool longWayRound = channel == Channel::Rotation && Dot(from, to) < 0;
    return from * (1 - t) + to * (longWayRound ? -t : t);
}

}  // namespace engine
