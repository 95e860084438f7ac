/*
 * Steps a flock once a frame: positions and headings go to a compute kernel, and the sums it
 * returns are handed to the boids before each is updated. FlockDriver does this for whatever its
 * list holds. BoidManager fills that list by searching the scene and BoidEmitter by spawning, and
 * both then call InitializeBoids, which gives the boids the settings they need to fly. Spawner
 * only places boids and does not drive them.
 */
#include "game/scenery/flocks/Flocks.h"

#include "engine/render/Gizmos.h"

using namespace engine;

namespace {

constexpr int NeighbourKernel = 0;
const PropertyId BoidsId("boids"), NumBoidsId("numBoids"), ViewRadiusId("viewRadius"), AvoidRadiusId("avoidRadius");

}  // namespace

void FlockDriver::Describe(TypeBuilder<FlockDriver>& type) {
    type.Field("settings", &FlockDriver::settings);
    type.Field("compute", &FlockDriver::compute);
    type.Field("target", &FlockDriver::target);
    type.Method("InitializeBoids", &FlockDriver::InitializeBoids);
}

void FlockDriver::InitializeBoids() {
    for (const Ref<Boid>& boid : boids) boid->Initialize(settings, target);
}

void FlockDriver::OnFrame() {
    // Without boids there is nothing to size a buffer for or to dispatch.
    if (boids.empty()) return;
    SumNeighbours();
    // Records and boids share one order, so the index pairs them. All sums were made before the
    // first boid moves, so every boid reacts to the flock as it stood when the frame began.
    for (std::size_t i = 0; i < boids.size(); ++i) {
        Boid& boid = *boids[i];
        boid.avgFlockHeading = records[i].flockHeading;
        boid.centreOfFlockmates = records[i].flockCentre;
        boid.avgAvoidanceHeading = records[i].avoidanceHeading;
        boid.numPerceivedFlockmates = records[i].numFlockmates;
        boid.UpdateBoid();
    }
}

void FlockDriver::SumNeighbours() {
    records.clear();
    // The sums start at zero for every boid, so nothing from the frame before reaches the kernel.
    for (const Ref<Boid>& boid : boids) records.push_back({boid->position, boid->forward, {}, {}, {}});
    const int count = CountOf(records);
    // The buffer is made anew only when the number of boids changes.
    if (!buffer || buffer->Count() != count) buffer.emplace(count, BoidData::Size);
    buffer->SetData(records);

    compute->SetBuffer(NeighbourKernel, BoidsId, *buffer);
    compute->SetInt(NumBoidsId, count);
    compute->SetFloat(ViewRadiusId, settings->perceptionRadius);
    compute->SetFloat(AvoidRadiusId, settings->avoidanceRadius);
    // Rounds up so that a partly filled last group still runs: 100 boids in groups of 32 need 4
    // groups, where plain division would give 3 and leave out the last four.
    compute->Dispatch(NeighbourKernel, (count + threadGroupSize - 1) / threadGroupSize);
    // The results overwrite the records that were sent, and OnFrame reads them from there.
    buffer->GetData(records);
}

void BoidManager::Describe(TypeBuilder<BoidManager>& type) {
    type.Base<FlockDriver>();
    type.Method("FindBoids", &BoidManager::FindBoids);
}

void BoidManager::FindBoids() {
    // Replaces the list, so boids that appear later are not driven until this is called again.
    boids = SceneObject::FindComponents<Boid>();
    InitializeBoids();
}

void Describe(TypeBuilder<BoidSource::GizmoType>& type) {
    using enum BoidSource::GizmoType;
    type.Values({{"Never", Never}, {"SelectedOnly", SelectedOnly}, {"Always", Always}});
}

// Takes the concrete class as a parameter because Spawn belongs to it and not to BoidSource.
template <class Source> void BoidSource::DescribeSource(TypeBuilder<Source>& type) {
    type.Field("boidTemplate", &BoidSource::boidTemplate);
    type.Field("spawnRadius", &BoidSource::spawnRadius);
    type.Field("spawnCount", &BoidSource::spawnCount).AtLeast(0);
    type.Field("showSpawnRegion", &BoidSource::showSpawnRegion);
    type.Field("spawnOnCreate", &BoidSource::spawnOnCreate);
    type.Method("Spawn", &Source::Spawn);
}

std::vector<Ref<Boid>> BoidSource::SpawnBoids(Transform& home) const {
    std::vector<Ref<Boid>> spawned;
    for (int i = 0; i < spawnCount; ++i) {
        spawned.push_back(Instantiate(*boidTemplate, home).GetComponent<Boid>());
        // Scatters the boid before the emitter initializes it, since Initialize takes the starting
        // position and heading from the transform.
        spawned.back()->Spawn(home, spawnRadius);
    }
    return spawned;
}

void BoidSource::DrawSpawnRegion(const Transform& home) const {
    if (showSpawnRegion != GizmoType::Always) return;
    Gizmos::SetColor({1, 1, 1, 0.3f});
    Gizmos::DrawSphere(home.Position(), spawnRadius);
}

void BoidEmitter::Describe(TypeBuilder<BoidEmitter>& type) {
    type.Base<FlockDriver>();
    DescribeSource(type);
}

void BoidEmitter::OnCreate() {
    if (spawnOnCreate) Spawn();
}

void BoidEmitter::Spawn() {
    boids = SpawnBoids(GetTransform());
    InitializeBoids();
}

void Spawner::Describe(TypeBuilder<Spawner>& type) { DescribeSource(type); }

void Spawner::OnCreate() {
    if (spawnOnCreate) Spawn();
}
