#include <algorithm>
#include <chrono>

#include "Bench.h"

namespace {

// A swarm's step costs more while it leaves her body and less once it has spread out, so every count is timed over
// the same stretch of its flight: a count whose frames take longer must not be timed only at its start.
constexpr float WarmUpSeconds = 2;
constexpr int TimedFrames = 450;

/// Loads a swarm that has no kernel, and nothing for its casts to look at. Returns the mean seconds of a frame.
double FrameOfSwarm(Harness& harness, int count) {
    harness.LoadSceneText(fmt::format(R"([{{"prefab": "base_flow"}},
        {{"layer": "Ground", "position": [0, -1, 0], "BoxCollider": {{"size": [600, 2, 600]}}}},
        {{"prefab": "player", "overrides": {{"Swarm": {{"TovoBoid": {{
            "count": {}, "startAsButterflys": true, "_useComputeShader": false, "groundCheck": []}}}}}}}},
        {{"prefab": "camera"}}])",
                                      count));
    harness.RunSeconds(WarmUpSeconds);
    const auto began = std::chrono::steady_clock::now();
    harness.RunFrames(TimedFrames);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count() / TimedFrames;
}

}  // namespace

/// The fastest frame of a swarm of each size over a few rounds, in seconds and in reference steps.
struct Fastest {
    double seconds = engine::Math::Infinity, steps = engine::Math::Infinity;

    /// Times the frames, then reference steps for as long, so that the load of that moment weighs on both.
    void Time(Harness& harness, int count) {
        const double frame = FrameOfSwarm(harness, count);
        seconds = std::min(seconds, frame);
        steps = std::min(steps, frame / bench::ReferenceStepsFor(frame * TimedFrames));
    }

    /// What each butterfly adds to a frame without any.
    bench::Timing Each(const Fastest& none, int count) const {
        return {(seconds - none.seconds) / count, (steps - none.steps) / count};
    }
};

BENCH_GROUP(Swarm) {
    constexpr int Rounds = 3, Few = 1000, Many = 10'000;
    Harness harness(Harness::Scope::Game);
    // The fastest of a few rounds of all three, so that a burst of other load on the machine weighs on none alone.
    Fastest rest, few, many;
    for (int round = 0; round < Rounds; ++round) {
        rest.Time(harness, 0);
        few.Time(harness, Few);
        many.Time(harness, Many);
    }
    const bench::Timing each = few.Each(rest, Few), eachOfMany = many.Each(rest, Many);
    // A butterfly finds its neighbours in a grid, steers by them and toward its goal, and flaps: a thousand of them in
    // five reference steps, whose bodies do less.
    bench::Report("swarm step, per 1,000 butterflies, without casts and kernel", {each.seconds * Few, each.ratio * Few},
                  5, "ref");
    bench::Report("swarm step, per butterfly at 10,000 against 1,000",
                  {eachOfMany.seconds, eachOfMany.ratio / each.ratio}, 1.2, "x");
    bench::Report("swarm step, allocations", AllocationsIn([&] { harness.RunFrames(30); }), 0, "");
}
