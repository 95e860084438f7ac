#include <algorithm>

#include "Bench.h"
#include "core/events/SafeAction.h"

using namespace engine;

namespace {

struct Counter : Component {
    int total = 0;

    void Add(int amount) { total += amount; }
};

}  // namespace

BENCH_GROUP(Events) {
    constexpr int Handlers = 16, Raises = 1000;
    Harness harness(Harness::Scope::Engine);

    // Components, so that every call pays for the check that its target is alive.
    VelmoraCore::Utility::SafeAction<int> event;
    std::vector<std::function<void(int)>> functions;
    for (int i = 0; i < Handlers; ++i) {
        Counter* counter = &SceneObject::Create("Counter").AddComponent<Counter>();
        event += {counter, &Counter::Add};
        functions.emplace_back([counter](int amount) { counter->Add(amount); });
    }

    const auto raise = [&] {
        for (int i = 0; i < Raises; ++i) event.Invoke(0);
    };
    const auto loop = [&] {
        for (int i = 0; i < Raises; ++i) {
            for (const auto& function : functions) function(0);
        }
    };

    // Each call checks that its target is still alive, which a bare std::function does not.
    bench::Report("SafeAction raise against a std::function loop", bench::InTurns(raise, loop), 2, "x");
    bench::Report("SafeAction raise", static_cast<double>(AllocationsIn(raise)), 0, "allocations");
}
