/*
 * Measures what the engine adds to Bullet in two places, sphere casts and the making of a terrain
 * collider, as ratios of time. One seeded generator places first the boxes and then the rays, and
 * each box's pose goes both to an engine collider and to a static object in a bare Bullet world,
 * so both sides face the same casts. The collider test reuses the terrain that the constructor
 * left in the scene, so the worlds must be built first.
 */
#include <btBulletCollisionCommon.h>

#include "Bench.h"
#include "engine/math/Random.h"
#include "engine/physics/Bullet.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"

using namespace engine;
using physics::ToBullet;

namespace {

// 101 points a side make 100 by 100 cells of two triangles, the 20,000 that the report below
// names.
constexpr int TerrainSide = 101, BoxCount = 200, CastCount = 256;
constexpr float CellSize = 3, BoxSize = 6, CastRadius = 0.8f, CastLength = 30;

/// The same hills and boxes in the engine and in a bare Bullet world.
class TwinWorlds {
public:
    TwinWorlds() {
        AddTerrain();
        for (int i = 0; i < BoxCount; ++i)
            AddBox(SomePlace(5), Quaternion::Euler(random.Range(0, 360), random.Range(0, 360), random.Range(0, 360)));
    }

    Vector3 SomePlace(float y) {
        constexpr float Width = (TerrainSide - 1) * CellSize;
        return {random.Range(0, Width), y, random.Range(0, Width)};
    }

    // The ray's direction must have length one, or the end point would not lie 30 units away. Both
    // ends have the same rotation, so the sweep is a pure translation.
    bool SweepOnBullet(const Ray& ray) const {
        const btSphereShape sphere(CastRadius);
        const btTransform from = ToBullet(ray.origin, {}), to = ToBullet(ray.PointAt(CastLength), {});
        btCollisionWorld::ClosestConvexResultCallback result(from.getOrigin(), to.getOrigin());
        world.convexSweepTest(&sphere, from, to, result);
        return result.hasHit();
    }

    Random random{1};

private:
    void AddTerrain() {
        std::vector<Vector3> vertices;
        std::vector<int> indices;
        for (int i = 0; i < TerrainSide * TerrainSide; ++i) {
            const Vector2 at = Vector2{float(i % TerrainSide), float(i / TerrainSide)} * CellSize;
            vertices.push_back(FromXZ(at, 8 * Math::PerlinNoise(at.x / 40, at.y / 40)));
            // A point past the first column and row closes the cell behind it with two triangles
            // of points already made: point 102 gives 0, 101, 102 and 0, 102, 1.
            if (i % TerrainSide == 0 || i < TerrainSide) continue;
            indices.insert(indices.end(), {i - TerrainSide - 1, i - 1, i, i - TerrainSide - 1, i, i - TerrainSide});
        }
        SceneObject& terrain = SceneObject::Create("Terrain");
        Mesh& mesh = Assets::Create<Mesh>(terrain);
        mesh.SetVertices(vertices);
        mesh.SetTriangles(indices);
        terrain.AddComponent<TerrainCollider>().SetSharedMesh(mesh);

        const auto corner = [&](std::size_t i) { return ToBullet(vertices[indices[i]]); };
        for (std::size_t i = 0; i < indices.size(); i += 3)
            triangles.addTriangle(corner(i), corner(i + 1), corner(i + 2));
        // The shape builds its tree here and keeps a pointer to the triangles, so they must all be
        // added before.
        AddToBullet(terrainShape.emplace(&triangles, true), btTransform::getIdentity());
    }

    void AddBox(Vector3 position, Quaternion rotation) {
        SceneObject& box = SceneObject::Create("Box");
        // The engine's box gets its size from the scale of 6 and Bullet's from half extents of 3,
        // so the pose for Bullet carries no scale.
        box.GetTransform().SetLocalPose(position, rotation, Vector3::One * BoxSize);
        box.AddComponent<BoxCollider>();
        AddToBullet(boxShape, ToBullet(position, rotation));
    }

    void AddToBullet(btCollisionShape& shape, const btTransform& pose) {
        // The world keeps bare pointers, and the heap keeps each object's address fixed while the
        // vector grows.
        btCollisionObject& object = *objects.emplace_back(std::make_unique<btCollisionObject>());
        object.setCollisionShape(&shape);
        object.setWorldTransform(pose);
        world.addCollisionObject(&object, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::DefaultFilter);
    }

    // Members are destroyed from the last up, so the world goes first, while the objects,
    // dispatcher and broadphase it points to still exist. The triangles stand before the shape
    // that reads them for the same reason.
    btTriangleMesh triangles;
    std::optional<btBvhTriangleMeshShape> terrainShape;
    btBoxShape boxShape{ToBullet(Vector3::One * BoxSize / 2)};
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
};

}  // namespace

BENCH_GROUP(Physics) {
    Harness harness(Harness::Scope::Engine);
    harness.LoadSceneText("[]");
    TwinWorlds worlds;
    std::vector<Ray> rays;
    for (int i = 0; i < CastCount; ++i) rays.push_back({worlds.SomePlace(12), worlds.random.OnUnitSphere()});

    const auto direct = [&] {
        for (const Ray& ray : rays) benchmark::DoNotOptimize(worlds.SweepOnBullet(ray));
    };
    const auto ours = [&] {
        for (const Ray& ray : rays) {
            benchmark::DoNotOptimize(Physics::SphereCast(ray.origin, CastRadius, ray.direction, CastLength));
        }
    };
    // The layer test and the conversions at both ends are all that the engine adds.
    bench::Report("sphere cast, against the same sweep on Bullet", bench::InTurns(ours, direct), 1.3, "x");

    // What a scene load pays the first time that it meets a mesh.
    TerrainCollider& terrain = Harness::Find<TerrainCollider>("Terrain");
    const std::vector<Vector3> vertices = terrain.SharedMesh()->Vertices();
    const std::vector<int> indices = terrain.SharedMesh()->Triangles();
    const auto build = [&] {
        terrain.SharedMesh()->SetVertices(vertices);
        terrain.SetSharedMesh(terrain.SharedMesh());
        benchmark::DoNotOptimize(Physics::ColliderCount());
    };
    const auto buildOnBullet = [&] {
        // Bullet's array only points to these copies, so they must outlive the shape. The strides
        // are in bytes: three ints from triangle to triangle and one Vector3 from point to point.
        std::vector<Vector3> points = vertices;
        std::vector<int> corners = indices;
        btTriangleIndexVertexArray arrays(CountOf(corners) / 3, corners.data(), 3 * sizeof(int), CountOf(points),
                                          &points.front().x, sizeof(Vector3));
        const btBvhTriangleMeshShape shape(&arrays, true);
        benchmark::DoNotOptimize(shape.getMeshInterface());
    };
    // A copy of the mesh and a tree of its triangles on Bullet, with nothing else: the engine adds the collider's
    // bookkeeping and its bounds, which must not double it.
    bench::Report("making a collider of 20,000 triangles, against the same tree on Bullet",
                  bench::InTurns(build, buildOnBullet), 2, "x");
}
