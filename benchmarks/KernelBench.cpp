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

/// What an object comes to with no engine: a name, and a behaviour with its pose, each on the heap.
struct PlainObject {
    std::string name;
    std::unique_ptr<PlainBehaviour> behaviour;
};

template <class Work> double SecondsOf(Work work) {
    const auto began = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

/// Copies into an empty scene, each try in turns with as many plain objects made; the last try's objects stay.
bench::Timing TimeInstantiating(Harness& harness) {
    constexpr int Tries = 15;
    std::vector<double> times, ratios;
    for (int attempt = 0; attempt < Tries; ++attempt) {
        harness.LoadSceneText("[]");
        const SceneObject& original = SceneObject::Create("Drifter").AddComponent<Drifter>().Owner();
        times.push_back(SecondsOf([&] {
            for (int i = 0; i < Count; ++i) Instantiate(original);
        }));
        std::vector<PlainObject> plain;
        plain.reserve(Count);
        ratios.push_back(times.back() / SecondsOf([&] {
                             for (int i = 0; i < Count; ++i)
                                 plain.push_back({"Drifter(Clone)", std::make_unique<PlainDrifter>()});
                         }));
    }
    return {bench::Percentile(times, 0.5), bench::Percentile(ratios, 0.5)};
}

}  // namespace

BENCH_GROUP(Kernel) {
    std::vector<std::unique_ptr<PlainBehaviour>> plain;
    for (int i = 0; i < Count; ++i) plain.push_back(std::make_unique<PlainDrifter>());

    Harness harness(Harness::Scope::Engine);
    // A copy is an object with a transform, a component and their slots in the scene's lists, all described by the type
    // registry: eight times the plain objects at most.
    bench::Report("instantiating 10,000 objects, against making as many plain ones", TimeInstantiating(harness), 8,
                  "x");

    const auto frame = [&] { harness.RunFrames(1); };
    const auto plainLoop = [&] {
        for (const auto& behaviour : plain) behaviour->Step();
    };
    // Components of one type run in one loop with the call inlined, which leaves the transform's bookkeeping.
    bench::Report("frame of 10,000 moving components, against plain virtual calls", bench::InTurns(frame, plainLoop), 2,
                  "x");
    bench::Report("frame of 10,000 moving components, allocations", AllocationsIn([&] { harness.RunFrames(30); }), 0,
                  "");
}
