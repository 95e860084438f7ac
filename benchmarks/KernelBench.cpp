#include <chrono>

#include "Bench.h"

using namespace engine;

namespace {

constexpr int Count = 10'000;

struct Drifter : Component {
    Vector3 velocity{1, 2, 3};

    static void Describe(TypeBuilder<Drifter>& type) { type.Field("velocity", &Drifter::velocity); }

    void OnFrame() { GetTransform().SetLocalPosition(GetTransform().LocalPosition() + velocity * Time::Delta()); }
};

/// The same work with no engine: a behaviour that points at a pose, each on the heap.
struct PlainBehaviour {
    virtual ~PlainBehaviour() = default;
    virtual void Step() = 0;
};

struct PlainDrifter : PlainBehaviour {
    std::unique_ptr<Matrix4> pose = std::make_unique<Matrix4>();
    Vector3 velocity{1, 2, 3};

    [[gnu::noinline]] void Step() override { pose->columns[3] = WithW(pose->Position() + velocity * Time::Delta(), 1); }
};

/// The fastest of several tries, each into an empty scene; the last one's objects stay.
double SecondsToInstantiate(Harness& harness) {
    double best = Math::Infinity;
    for (int attempt = 0; attempt < 7; ++attempt) {
        harness.LoadSceneText("[]");
        const SceneObject& original = SceneObject::Create("Drifter").AddComponent<Drifter>().Owner();
        const auto began = std::chrono::steady_clock::now();
        for (int i = 0; i < Count; ++i) Instantiate(original);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
    }
    return best;
}

}  // namespace

BENCH_GROUP(Kernel) {
    std::vector<std::unique_ptr<PlainBehaviour>> plain;
    for (int i = 0; i < Count; ++i) plain.push_back(std::make_unique<PlainDrifter>());

    Harness harness(Harness::Scope::Engine);
    bench::Report("instantiating 10,000 objects", SecondsToInstantiate(harness) * 1e3, 12, "ms");

    const auto frame = [&] { harness.RunFrames(1); };
    const auto plainLoop = [&] {
        for (const auto& behaviour : plain) behaviour->Step();
    };
    bench::Report("frame of 10,000 moving components, each", bench::Seconds(frame) / Count * 1e9, 17, "ns");
    bench::Report("frame of 10,000 moving components, against plain virtual calls",
                  bench::RatioInTurns(frame, plainLoop), 2, "x");
    bench::Report("frame of 10,000 moving components, allocations", AllocationsIn([&] { harness.RunFrames(30); }), 0,
                  "");
}
