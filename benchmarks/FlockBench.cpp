#include "Bench.h"

BENCH_GROUP(Flocks) {
    Harness harness(Harness::Scope::Game);
    harness.LoadSceneText(R"([
        { "prefab": "flock", "position": [0, 25, 0], "with": { "count": 256, "radius": 20 } },
        { "name": "Ground", "layer": "Ground", "scale": [400, 2, 400], "BoxCollider": {} }])");
    harness.RunSeconds(20);
    const double seconds = bench::Seconds([&] { harness.RunFrames(1); });
    bench::Report("a frame of 256 boids, kernel included", seconds * 1e3, 1, "ms");
}
