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
#include "plain/DrawnInTurns.h"

using namespace engine;

namespace {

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
    // The recorder follows the renderer's cache of shadows from the first frame, so every frame goes through it.
    bench::plain::DrawnInTurns turns;
    std::size_t allocations = 0;
    const auto frame = [&] {
        allocations += AllocationsIn([&] { scene.DrawFrame(); });
        return Rendering::LatestTiming().cpuFrameTime + Rendering::LatestTiming().gpuFrameTime;
    };
    for (int i = 0; i < Frames; ++i) turns.Time(frame, false);
    turns.SavePictures("busy");
    turns.Clear();
    allocations = 0;
    for (int i = 0; i < Frames; ++i) turns.Time(frame);
    // The same triangles, shadows and effects with nothing in between. Culling, sorting and merging them, choosing
    // lamps and shaders, and the frame around the drawing may add three tenths.
    bench::Report("drawn frame of a busy scene, median, against a plain GL frame", turns.Ratio(0.5), 1.3, "x",
                  bench::Measured(turns.Milliseconds(0.5) / 1e3));
    bench::Report("drawn frame of a busy scene, 95th percentile, against a plain GL frame", turns.Ratio(0.95), 1.3, "x",
                  bench::Measured(turns.Milliseconds(0.95) / 1e3));
    bench::Report("heap allocations in a steady drawn frame",
                  static_cast<double>(allocations - turns.RecordingAllocations()) / Frames, 0, "");
}
