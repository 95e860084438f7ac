/*
 * Copies one butterfly mesh once per swarm member into a single mesh and flaps it on the CPU.
 * `InitThisThing` lays out triangles, colours and UVs, and `GenerateMesh` then rewrites only
 * positions and normals, walking the vertices in the same order. So `InitThisThing` must run
 * first, and later calls need as many records as there were swarm members, because the triangles
 * keep indexing the first layout. Both read the one shared `Source`, which is loaded on first use.
 */
#include "game/swarm/TovoBoidMesher.h"

#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

using namespace engine;

namespace {

/// The one butterfly that is copied. Its green says how late a vertex follows the beat, its blue which wing it is on.
struct Source {
    struct Wing {
        float delay, side;
    };

    std::vector<Vector3> readVerts;
    std::vector<int> readTris;
    std::vector<Color> readColors;
    std::vector<Vector2> readUv;
    std::vector<Wing> readMath;

    explicit Source(const Mesh& mesh)
        : readVerts(mesh.Vertices()), readTris(mesh.Triangles()), readColors(mesh.Colors()), readUv(mesh.Uvs()) {
        // Pads a mesh that lacks colours or UVs, so that every array runs parallel to `readVerts`.
        readColors.resize(readVerts.size(), Color::White);
        readUv.resize(readVerts.size());
        // Cubing keeps the delay small near the root of the green ramp: green 0.5 gives 1 radian,
        // green 1 gives 8.
        for (const Color color : readColors)
            readMath.push_back({color.g * color.g * color.g * 8, color.b > 0.5f ? 1.0f : -1.0f});
        Log::Info("Verts {} Tris {}", readVerts.size(), readTris.size());
    }

    static const Source& Get() {
        static const Source source(*Resources::Load<Mesh>("Only_ButterflyOne"));
        return source;
    }
};

}  // namespace

void TovoBoidMesher::Describe(TypeBuilder<TovoBoidMesher>& type) { type.Field("mat", &TovoBoidMesher::mat); }

void TovoBoidMesher::InitThisThing(std::span<const Swarmy> swarmys) {
    const Source& source = Source::Get();
    std::vector<Color> colors;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;
    for (const Swarmy& swarmy : swarmys) {
        // The offset is the vertex count before this copy is appended, so this must come before
        // the insert below. With 100 source vertices, index 5 of the third copy becomes 205.
        for (const int index : source.readTris) triangles.push_back(index + CountOf(writeVerts));
        for (const Color color : source.readColors) colors.push_back({color.r, swarmy.Rand(), 0, 0});
        writeVerts.insert(writeVerts.end(), source.readVerts.begin(), source.readVerts.end());
        uvs.insert(uvs.end(), source.readUv.begin(), source.readUv.end());
    }
    // Only gives the normals the right count; `GenerateMesh` replaces the values.
    writeNormals = writeVerts;

    mesh = Assets::Create<Mesh>(*this);
    mesh->SetVertices(writeVerts);
    mesh->SetNormals(writeNormals);
    mesh->SetColors(colors);
    mesh->SetUvs(uvs);
    mesh->SetTriangles(triangles);
    Owner().AddComponent<MeshRenderer>([&](MeshRenderer& renderer) {
        renderer.mesh = mesh;
        renderer.materials = {mat};
        renderer.shadowCasting = ShadowCasting::Off;
    });
}

void TovoBoidMesher::GenerateMesh(std::span<const PosRotRand> posrotrand) {
    const Source& source = Source::Get();
    writeVerts.clear();
    writeNormals.clear();
    for (const PosRotRand& record : posrotrand) {
        const float phase = record.rand * 1000 + record.time * 20;
        // A `vis` of 0 shrinks the butterfly to a point at its position.
        const float size = (0.39f + 0.03f * record.rand) * 1.4f * record.vis;
        // The resting angle of a wing, measured from upright. With `rand` 0, a `flapRange` of 1
        // gives about 1.12 radians and 0 gives about 0.49, so a butterfly that stops flapping
        // folds its wings up.
        const float spread = Math::Pi / 2 - 0.45f - 0.9f * (0.7f + 0.25f * record.rand) * (1 - record.flapRange);
        const float bank = record.lean * (0.5f + 0.5f * record.rand);
        for (std::size_t i = 0; i < source.readVerts.size(); ++i) {
            const Vector3 vertex = source.readVerts[i];
            const auto [delay, side] = source.readMath[i];
            // The sign of x mirrors the beat between the wings, while `bank` is added alike to
            // both and so tilts the whole butterfly.
            const float swing = bank + Math::Sign(vertex.x) * (spread + record.flapRange * std::sin(phase - delay));
            const float sine = std::sin(swing), cosine = std::cos(swing), reach = std::abs(vertex.x);
            writeVerts.push_back(record.pos + record.rot * Vector3{reach * sine, reach * cosine, vertex.z} * size);
            writeNormals.push_back(record.rot * Vector3{side * cosine, side * sine, 0});
        }
    }
    mesh->SetVertices(writeVerts);
    mesh->SetNormals(writeNormals);
}
