/*
 * Measures what deforming a large mesh costs the main thread, as a ratio to merely writing
 * finished vertices into the same mesh. It builds a flat sheet, lets the deformer work on it for
 * two frames, keeps a copy of the result, and then times writing that copy and running a frame by
 * turns. The worker pool is drained before each timed call.
 */
#include <chrono>

#include "Bench.h"
#include "engine/platform/ThreadPool.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/deformers/NoiseDeformer.h"

using namespace engine;

namespace {

// 250 by 200 makes the 50,000 vertices named in the row.
constexpr int Columns = 250, Rows = 200, Samples = 201;

void BuildSheet(Mesh& mesh) {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    for (int i = 0; i < Columns * Rows; ++i) {
        vertices.push_back({static_cast<float>(i % Columns), 0, static_cast<float>(i / Columns)});
        // Vertices in the first column or row have no cell behind them. Vertex 251 closes the
        // first cell with triangles (251, 1, 250) and (250, 1, 0).
        if (i % Columns == 0 || i < Columns) continue;
        triangles.insert(triangles.end(), {i, i - Columns, i - 1, i - 1, i - Columns, i - Columns - 1});
    }
    mesh.SetVertices(vertices);
    mesh.SetTriangles(triangles);
}

/// Times one call, made once the worker is done: its time is not the main thread's.
double SecondsAfterWorker(const std::function<void()>& work) {
    ThreadPool::WaitUntilIdle();
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

BENCH_GROUP(Deformers) {
    Harness harness(Harness::Scope::Game);
    harness.LoadSceneText(R"([{ "name": "Sheet", "MeshRenderer": {},
        "NoiseDeformer": { "noiseType": "SimplexFractal", "space": "Normal", "globalMagnitude": 1, "speed": 1 } }])");
    MeshRenderer& renderer = Harness::Find<MeshRenderer>("Sheet");
    Mesh& sheet = Assets::Create<Mesh>(renderer);
    BuildSheet(sheet);
    renderer.mesh = sheet;
    harness.RunFrames(2);

    // A copy, since later frames go on changing the mesh.
    const std::vector<Vector3> result = renderer.mesh->Vertices();
    const auto frame = [&] { harness.RunFrames(1); };
    const auto apply = [&] {
        renderer.mesh->SetVertices(result);
        renderer.mesh->RecalculateNormals();
        renderer.mesh->RecalculateBounds();
    };
    std::vector<double> frames, ratios;
    for (int i = 0; i < Samples; ++i) {
        const double applying = SecondsAfterWorker(apply);
        // Untimed, so that the frame measured next follows another frame and not the bare write of
        // `apply`.
        harness.RunFrames(1);
        frames.push_back(SecondsAfterWorker(frame));
        ratios.push_back(frames.back() / applying);
    }
    // The noise is worked out on a worker thread; what is left on the main one is to apply its result.
    bench::Report("Deforming 50,000 vertices, against only applying them",
                  {bench::Percentile(frames, 0.5), bench::Percentile(ratios, 0.5)}, 1.2, "x");

    ThreadPool::WaitUntilIdle();
    bench::Report("Deforming: allocations in a frame", static_cast<double>(AllocationsIn(frame)), 0, "");
}
