#include "Bench.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

BENCH_GROUP(Particles) {
    Harness harness(Harness::Scope::Engine);
    const auto microsecondsPerFrame = [&] { return bench::Seconds([&] { harness.RunFrames(1); }) * 1e6; };

    harness.LoadSceneText(R"([{ "name": "Fountain", "ParticleSystem": {
        "emissionRate": 500, "lifetime": 2, "maxParticles": 1000, "prewarm": true, "gravity": 1, "drag": 0.5 } }])");
    harness.RunFrames(2);
    bench::Report("a frame of 1,000 unseen particles", microsecondsPerFrame(), 25, "us");

    Harness::Find<ParticleSystem>("Fountain").Stop();
    for (int i = 0; i < 200; ++i) {
        SceneObject::Create("Idle").AddComponent<ParticleSystem>([](auto& system) { system.playOnEnable = false; });
    }
    harness.RunSeconds(3);
    bench::Report("a frame of 200 idle particle systems", microsecondsPerFrame(), 10, "us");
}
