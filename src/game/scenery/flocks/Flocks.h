#pragma once

#include "engine/assets/Prefab.h"
#include "engine/render/Compute.h"
#include "game/scenery/flocks/Boid.h"

/// One boid as the kernel sees it: where it is and heads, and what the kernel sums up of its neighbours.
struct BoidData {
    static constexpr int Size = 64;

    engine::Vector3 position, direction;
    engine::Vector3 flockHeading, flockCentre, avoidanceHeading;
    std::int32_t numFlockmates = 0;
};
static_assert(sizeof(BoidData) == BoidData::Size);

/// Flies a set of boids, with one dispatch of the neighbour kernel each frame.
class FlockDriver : public engine::Component {
public:
    /// Matches the kernel's `#pragma`. A software rasteriser runs each group on one thread, so a flock of a few hundred
    /// must span several groups to use more than one core.
    static constexpr int threadGroupSize = 32;

    engine::Ref<BoidSettings> settings;
    engine::Ref<engine::ComputeShader> compute;
    engine::Ref<engine::Transform> target;  ///< Optional.
    std::vector<engine::Ref<Boid>> boids;

    static void Describe(engine::TypeBuilder<FlockDriver>& type);

    void OnFrame();

    void InitializeBoids();

private:
    void SumNeighbours();

    // Kept between frames, so that a steady flock allocates nothing.
    std::vector<BoidData> records;
    std::optional<engine::ComputeBuffer> buffer;
};

/// Drives every boid that the scene held when it was told to gather them.
class BoidManager : public FlockDriver {
public:
    static void Describe(engine::TypeBuilder<BoidManager>& type);

    void FindBoids();
};

/// What a component needs in order to scatter boids round itself.
struct BoidSource {
    /// When the gizmo pass shows the spawn sphere. The game has no selection, so `SelectedOnly` never does.
    enum class GizmoType { Never, SelectedOnly, Always };

    engine::Ref<engine::Prefab> boidTemplate;
    float spawnRadius = 10;
    int spawnCount = 10;
    GizmoType showSpawnRegion = GizmoType::Never;
    bool spawnOnCreate = false;

protected:
    template <class Source> static void DescribeSource(engine::TypeBuilder<Source>& type);

    std::vector<engine::Ref<Boid>> SpawnBoids(engine::Transform& home) const;
    void DrawSpawnRegion(const engine::Transform& home) const;
};

void Describe(engine::TypeBuilder<BoidSource::GizmoType>& type);

/// Spawns a flock and drives it.
class BoidEmitter : public FlockDriver, public BoidSource {
public:
    static void Describe(engine::TypeBuilder<BoidEmitter>& type);

    void OnCreate();
    void OnDrawGizmos() { DrawSpawnRegion(GetTransform()); }

    void Spawn();
};

/// Spawns boids and leaves them for a `BoidManager` to gather.
class Spawner : public engine::Component, public BoidSource {
public:
    static void Describe(engine::TypeBuilder<Spawner>& type);

    void OnCreate();
    void OnDrawGizmos() { DrawSpawnRegion(GetTransform()); }

    void Spawn() { SpawnBoids(GetTransform()); }
};
