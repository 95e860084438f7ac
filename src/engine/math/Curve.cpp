/*
 * Evaluates keyed curves and colour gradients. An empty key list is answered before SegmentAt is
 * called, because that reads the first or last key. The lookup relies on keys sorted by time;
 * where two share a time, the later one takes over from that time on.
 */
#include "engine/math/Curve.h"

namespace engine {
namespace {

/// The keys on either side of a time and how far between them it lies. Outside the keys both are the end key.
template <class Key> struct Segment {
    const Key& from;
    const Key& to;
    float t;
};

template <class Key> Segment<Key> SegmentAt(const std::vector<Key>& keys, float time) {
    std::size_t next = 0;
    while (next < keys.size() && keys[next].time <= time) ++next;
    if (next == 0) return {keys.front(), keys.front(), 0};
    if (next == keys.size()) return {keys.back(), keys.back(), 0};
    return {keys[next - 1], keys[next], Math::InverseLerp(keys[next - 1].time, keys[next].time, time)};
}

}  // namespace

Curve Curve::Constant(float value) { return {{{0, value}}}; }

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    const float slope = Math::Ratio(endValue - startValue, endTime - startTime);
    return {{{startTime, startValue, 0, slope}, {endTime, endValue, slope, 0}}};
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    return {{{startTime, startValue}, {endTime, endValue}}};
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    const auto [from, to, t] = SegmentAt(keys, time);
    // Added to SmoothStep, this completes the cubic Hermite form. With Linear(0, 0, 2, 4) both
    // slopes are 2; at time 0.5, t is 0.25, SmoothStep gives 0.625 and bend is 0.1875, so 0.625 +
    // 0.1875 * 2 = 1, on the line.
    const float bend = t * (1 - t) * ((1 - t) * from.outSlope - t * to.inSlope);
    return Math::SmoothStep(from.value, to.value, t) + bend * (to.time - from.time);
}

Color Gradient::Evaluate(float time) const {
    if (keys.empty()) return Color::White;
    const auto [from, to, t] = SegmentAt(keys, time);
    return Lerp(from.color, to.color, t);
}

}  // namespace engine
