#include "Bench.h"
#include "harness/Devices.h"

using namespace engine;

/// The whole frame of a level with little else in it: input, physics, animation, sound and the camera count too.
BENCH_GROUP(Player) {
    constexpr int FramesPerLap = 120;

    Harness harness(Harness::Scope::Game);
    VirtualPad pad;
    harness.LoadSceneFile("levels/playground");

    // She runs a circle, singing, and flies for a quarter of it.
    const auto lap = [&] {
        pad.SetLeftTrigger(1);
        for (int frame = 0; frame < FramesPerLap; ++frame) {
            const float heading = 360.0f * static_cast<float>(frame) / FramesPerLap;
            pad.SetLeftStick({Math::SinDeg(heading), Math::CosDeg(heading)});
            pad.SetRightTrigger(heading < 90);
            harness.RunFrames(1);
        }
    };
    lap();
    bench::Report("player: allocations in a lap", static_cast<double>(AllocationsIn(lap)), 0, "");
    const bench::Timing timing = bench::AgainstReference(lap);
    // Her controller with its casts, her powers, animation, the camera and sound, with the engine's frame around them:
    // one reference step.
    bench::Report("player: one frame, with animation", {timing.seconds / FramesPerLap, timing.ratio / FramesPerLap}, 1,
                  "ref");
}
