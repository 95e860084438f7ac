#include "Bench.h"

namespace {

/// Loads a swarm that has no kernel, and nothing for its casts to look at. Returns the seconds of one frame.
double FrameOfSwarm(Harness& harness, int count) {
    harness.LoadSceneText(fmt::format(R"([{{"prefab": "base_flow"}},
        {{"layer": "Ground", "position": [0, -1, 0], "BoxCollider": {{"size": [600, 2, 600]}}}},
        {{"prefab": "player", "overrides": {{"Swarm": {{"TovoBoid": {{
            "count": {}, "startAsButterflys": true, "_useComputeShader": false, "groundCheck": []}}}}}}}},
        {{"prefab": "camera"}}])",
                                      count));
    harness.RunSeconds(2);
    return bench::Seconds([&] { harness.RunFrames(1); });
}

}  // namespace

BENCH_GROUP(Swarm) {
    Harness harness(Harness::Scope::Game);
    const double rest = FrameOfSwarm(harness, 0);
    const double few = (FrameOfSwarm(harness, 1000) - rest) / 1000;
    const double many = (FrameOfSwarm(harness, 10'000) - rest) / 10'000;
    bench::Report("swarm step, per butterfly, without casts and kernel", few * 1e6, 0.5, "us");
    bench::Report("swarm step, per butterfly at 10,000 against 1,000", many / few, 1.2, "x");
    bench::Report("swarm step, allocations", AllocationsIn([&] { harness.RunFrames(30); }), 0, "");
}
