#include "Bench.h"
#include "engine/math/Random.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

/// The same fountain with no engine: each particle falls, slows and ages, and one that has lived out its time
/// starts again at the source.
class PlainFountain {
public:
    void Step(float delta) {
        for (ParticleSystem::Particle& particle : particles) {
            particle.age += delta;
            if (particle.age >= particle.lifetime) {
                particle = {.velocity = random.OnUnitSphere() * 5, .lifetime = 2, .size = 1, .color = Color::White};
            }
            particle.velocity = (particle.velocity + Vector3::Down * (Gravity * delta)) * (1 - Drag * delta);
            particle.position += particle.velocity * delta;
        }
        benchmark::DoNotOptimize(particles.data());
    }

private:
    static constexpr float Gravity = 9.81f, Drag = 0.5f;

    Random random{1};
    std::vector<ParticleSystem::Particle> particles{1000, {.lifetime = 2}};
};

}  // namespace

BENCH_GROUP(Particles) {
    Harness harness(Harness::Scope::Engine);
    const auto frame = [&] { harness.RunFrames(1); };

    harness.LoadSceneText(R"([{ "name": "Fountain", "ParticleSystem": {
        "emissionRate": 500, "lifetime": 2, "maxParticles": 1000, "prewarm": true, "gravity": 1, "drag": 0.5 } }])");
    harness.RunFrames(2);
    PlainFountain plain;
    // Emitting, moving and ageing with every option that the system has, and the frame around it: six times the bare
    // loop at most.
    bench::Report("a frame of 1,000 unseen particles, against a plain loop over them",
                  bench::InTurns(frame, [&] { plain.Step(harness.frameTime); }), 6, "x");

    Harness::Find<ParticleSystem>("Fountain").Stop();
    for (int i = 0; i < 200; ++i) {
        SceneObject::Create("Idle").AddComponent<ParticleSystem>([](auto& system) { system.playOnEnable = false; });
    }
    harness.RunSeconds(3);
    // With nothing to move, a system costs little more than the call that finds that out: all of them and the frame
    // around them, a tenth of a reference step.
    bench::Report("a frame of 200 idle particle systems", bench::AgainstReference(frame), 0.1, "ref");
}
