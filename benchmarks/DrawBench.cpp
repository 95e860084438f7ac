#include "Bench.h"
#include "devtools/draw/DRAW.h"
#include "engine/platform/Memory.h"

using namespace engine;

namespace {

constexpr int Lines = 100'000;

/// What a queue of lines comes to without the shapes' settings: a record for each, kept until the frame ends.
struct PlainLine {
    Vector3 point, direction;
    Color color;
    float holdFor;
};

}  // namespace

BENCH_GROUP(DebugDrawing) {
    Harness harness(Harness::Scope::Game);
    harness.LoadSceneText(R"([{"tag": "MainCamera", "Camera": {}}])");
    harness.RunFrames(2);

    const double before = Memory::ResidentMegabytes();
    DRAW::SetEnabled(true);
    bench::Report("switching debug drawing on, resident memory", Memory::ResidentMegabytes() - before, 64, "MB");

    const auto frame = [&] {
        for (int i = 0; i < Lines; ++i) DRAW::Vector({static_cast<float>(i), 0, 0}, Vector3::Up);
        harness.RunFrames(1);
    };
    std::vector<PlainLine> plain;
    plain.reserve(Lines);
    const auto plainFrame = [&] {
        for (int i = 0; i < Lines; ++i) plain.push_back({{static_cast<float>(i), 0, 0}, Vector3::Up, Color::White, 0});
        benchmark::DoNotOptimize(plain.data());
        plain.clear();
    };
    // A shape has a dozen settings and a pooled slot to find, and the frame around the lines counts too: 30 times
    // the plain record is the most that a tool drawing this much may cost.
    bench::Report("queueing and cleaning up 100,000 debug lines, against a plain vector of them",
                  bench::InTurns(frame, plainFrame), 30, "x");
    bench::Report("queueing and cleaning up 100,000 debug lines, allocations", AllocationsIn(frame), 0, "");
}
