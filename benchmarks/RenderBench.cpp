#include <algorithm>

#include "Bench.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Overlay.h"
#include "engine/render/Rendering.h"

using namespace engine;

namespace {

constexpr double FrameBudget = 33;

/// The clearing as full as a level: 60,000 more triangles, ten more lamps, things that move and a swarm.
class BusyScene {
public:
    BusyScene() {
        harness.LoadSceneFile("scenes/lit_clearing");
        for (int i = 0; i < 270; ++i) Scatter(Mesh::Shape::Sphere, 0).SetStatic(true);
        for (int i = 0; i < 10; ++i) Scatter(Mesh::Shape::Box, 10).AddComponent<Light>();
        for (int i = 0; i < 20; ++i) moving.emplace_back(Scatter(Mesh::Shape::Sphere, 8).GetTransform());
        for (int i = 0; i < 1000; ++i)
            swarm.push_back(Matrix4::Compose(random.InsideUnitSphere() * 15 + Vector3::Up * 20));
    }

    /// The camera runs as fast as the player can, to and fro.
    void DrawFrame() {
        Camera::Main()->GetTransform().SetPosition({Math::PingPong(Time::Now() * 20, 100) - 50, 26, -85});
        for (const Ref<Transform>& thing : moving) thing->Rotate({0, 3, 0});
        Graphics::DrawMeshInstanced(Mesh::Of(Mesh::Shape::Quad), swarm, *glow, {.shadowCasting = ShadowCasting::Off});
        Overlay::DrawRoundedRect({20, 20, 300, 80}, 12, {0, 0, 0, 0.5f});
        harness.DrawFrame();
    }

private:
    SceneObject& Scatter(Mesh::Shape shape, float height) {
        SceneObject& object = SceneObject::Create("Thing");
        object.GetTransform().SetLocalPose({random.Range(-120, 120), height, random.Range(-20, 200)}, {}, {6, 6, 6});
        object.AddComponent<MeshRenderer>().mesh = const_cast<Mesh&>(Mesh::Of(shape));
        return object;
    }

    Harness harness{Harness::Scope::Engine};
    Random random{1};
    Ref<Material> glow = Assets::Load<Material>("materials/glow");
    std::vector<Ref<Transform>> moving;
    std::vector<Matrix4> swarm;
};

}  // namespace

BENCH_GROUP(Rendering) {
    constexpr int Frames = 300;  // Once there and back.
    BusyScene scene;
    for (int i = 0; i < Frames; ++i) scene.DrawFrame();

    std::array<double, Frames> times;
    const std::size_t allocations = AllocationsIn([&] {
        for (double& time : times) {
            scene.DrawFrame();
            time = Rendering::LatestTiming().cpuFrameTime + Rendering::LatestTiming().gpuFrameTime;
        }
    });
    std::sort(times.begin(), times.end());
    bench::Report("drawn frame of a busy scene, median", times[Frames / 2], FrameBudget, "ms");
    bench::Report("drawn frame of a busy scene, 95th percentile", times[Frames * 95 / 100], FrameBudget, "ms");
    bench::Report("heap allocations in a steady drawn frame", static_cast<double>(allocations) / Frames, 0, "");
}
