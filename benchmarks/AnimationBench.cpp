#include <fmt/core.h>

#include "Bench.h"

// A crowd the size of the largest herd of golems, each blending two clips of the heroine's under a second layer.
BENCH_GROUP(Animation) {
    std::string places = "[0, 0, 0]";
    for (int i = 1; i < 40; ++i) places += fmt::format(", [{}, 0, 0]", i * 10);

    Harness harness(Harness::Scope::Engine);
    harness.LoadSceneText(R"([{"prefab": "models/heroine", "Animator": {"graph": {
        "model": "models/heroine", "parameters": {"mix": 0.5}, "layers": [
            {"states": {"Move": {"blendBy": "mix", "clips": [[0, "Walk"], [1, "Run"]]}}},
            {"additive": true, "states": {"Look": {"blendBy": "mix", "clips": [[0, "Lean Left"], [1, "Upright"]]}}}]}},
        "copies": [)" + places +
                          "]}]");
    harness.RunFrames(2);

    const auto frame = [&] { harness.RunFrames(1); };
    // Forty skeletons, each sampling and blending four clips: no more than two reference steps, which do as many
    // float operations over a smaller array.
    bench::Report("40 animators, two layers", bench::AgainstReference(frame), 2, "ref");
    bench::Report("40 animators, allocations a frame", static_cast<double>(AllocationsIn(frame)), 0, "");
}
