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

BENCH_GROUP(Swarm) {
    constexpr int Rounds = 3;
    Harness harness(Harness::Scope::Game);
    // The fastest of a few rounds of all three, so that a burst of other load on the machine weighs on none alone.
    double rest = engine::Math::Infinity, few = engine::Math::Infinity, many = engine::Math::Infinity;
    for (int round = 0; round < Rounds; ++round) {
        rest = std::min(rest, FrameOfSwarm(harness, 0));
        few = std::min(few, FrameOfSwarm(harness, 1000));
        many = std::min(many, FrameOfSwarm(harness, 10'000));
    }
    few = (few - rest) / 1000;
    many = (many - rest) / 10'000;
    bench::Report("swarm step, per butterfly, without casts and kernel", few * 1e6, 0.5, "us");
    bench::Report("swarm step, per butterfly at 10,000 against 1,000", many / few, 1.2, "x");
    bench::Report("swarm step, allocations", AllocationsIn([&] { harness.RunFrames(30); }), 0, "");
}
