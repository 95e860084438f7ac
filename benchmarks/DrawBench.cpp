#include "Bench.h"
#include "devtools/draw/DRAW.h"
#include "engine/platform/Memory.h"

using namespace engine;

BENCH_GROUP(DebugDrawing) {
    Harness harness(Harness::Scope::Game);
    harness.LoadSceneText(R"([{"tag": "MainCamera", "Camera": {}}])");
    harness.RunFrames(2);

    const double before = Memory::ResidentMegabytes();
    DRAW::SetEnabled(true);
    bench::Report("switching debug drawing on, resident memory", Memory::ResidentMegabytes() - before, 64, "MB");

    const auto frame = [&] {
        for (int i = 0; i < 100'000; ++i) DRAW::Vector({static_cast<float>(i), 0, 0}, Vector3::Up);
        harness.RunFrames(1);
    };
    bench::Report("queueing and cleaning up 100,000 debug lines", bench::Seconds(frame) * 1e3, 5, "ms");
    bench::Report("queueing and cleaning up 100,000 debug lines, allocations", AllocationsIn(frame), 0, "");
}
