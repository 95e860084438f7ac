#include "Bench.h"
#include "game/scenery/TreeShake.h"

using namespace engine;

namespace {

/// Loads a square of ferns ten units apart, from `first` to `last` along both axes, with the player at the origin.
void LoadMeadow(Harness& harness, int first, int last) {
    std::string places;
    for (int z = first; z <= last; z += 10)
        for (int x = first; x <= last; x += 10) places += fmt::format("{}[{}, 0, {}]", places.empty() ? "" : ",", x, z);
    harness.LoadSceneText(fmt::format(R"([
        {{ "layer": "Ground", "position": [0, -1, 0], "BoxCollider": {{ "size": [99, 2, 99] }} }},
        {{ "prefab": "input" }}, {{ "prefab": "player" }}, {{ "prefab": "camera" }}, {{ "prefab": "plant_shaker" }},
        {{ "prefab": "scenery/fern", "copies": [{}] }}])",
                                      places));
    harness.RunSeconds(2);
}

}  // namespace

BENCH_GROUP(Plants) {
    Harness harness(Harness::Scope::Game);
    const auto frame = [&] { harness.RunFrames(1); };
    const auto activeCount = [] { return Harness::Find<TreeShake>("Plant Shaker").ActiveCount(); };

    // The two meadows cannot be loaded at once, so each is loaded whenever the turn passes to it, outside the time.
    std::optional<bool> allLoaded;
    const auto meadow = [&](bool all) {
        return [&, all] {
            if (std::exchange(allLoaded, all) != all)
                all ? LoadMeadow(harness, -495, 495) : LoadMeadow(harness, -85, 55);
        };
    };
    meadow(false)();
    const int active = activeCount();
    meadow(true)();
    if (activeCount() != active) throw Error("the two meadows differ around the player");

    // Only the cells around the player are looked at, however many plants there are.
    bench::Report("plants: a frame among 10,000, against the nine cells alone",
                  bench::InTurns(frame, frame, {.work = meadow(true), .baseline = meadow(false)}), 1.2, "x");
    meadow(true)();
    bench::Report("plants: allocations in a frame", static_cast<double>(AllocationsIn(frame)), 0, "");
}
