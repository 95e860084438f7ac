/*
 * Simulates sparks and flashes on the CPU and draws each pool as instances. `AddSpark` fills the
 * pools, and `SparkUpdate` ages, moves and draws them, so it is meant to run once a frame. `Init`
 * must come first: until then the limits are zero, nothing is added and nothing is drawn.
 */
#include "game/swarm/TovoSpark.h"

#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Time.h"

using namespace engine;

void TovoSpark::Describe(TypeBuilder<TovoSpark>& type) {
    type.Field("sparksPerButterfly", &TovoSpark::sparksPerButterfly).Range(0, 100);
    type.Field("sparkMesh", &TovoSpark::sparkMesh);
    type.Field("sparkMat", &TovoSpark::sparkMat);
    type.Field("flashMat", &TovoSpark::flashMat);
}

void TovoSpark::Init(int maxCount) {
    posBuffer.emplace(*sparkMesh, *sparkMat, "Positions", sparksPerButterfly * maxCount, sizeof(SparkData));
    flashBuffer.emplace(*sparkMesh, *flashMat, "Flashes", maxCount, sizeof(FlashData));
    maxFlashes = maxCount;
    // The limit is fixed here. Changing `sparksPerButterfly` later alters the size of a burst but
    // not the room for it.
    maxSparks = maxFlashes * sparksPerButterfly;
    sparks.reserve(maxSparks);
    positions.reserve(maxSparks);
    activeFlashes.reserve(maxFlashes);
}

void TovoSpark::AddSpark(Vector3 pos, Vector3 mV) {
    // A burst that meets the limit is cut short, not refused: with room for 3 sparks, a burst of
    // 10 adds 3.
    for (int i = 0; i < sparksPerButterfly && sparks.size() < maxSparks; ++i) {
        sparks.push_back({pos, mV * 0.5f, 0, Random::Global().Range(2, 6), Random::Global().Value()});
    }
    if (activeFlashes.size() < maxFlashes) activeFlashes.push_back({pos, 0, mV * 5});
}

void TovoSpark::SparkUpdate() {
    if (!posBuffer || !flashBuffer) return;
    MoveSparks();
    posBuffer->Draw(positions, CountOf(positions), 0);
    MoveFlashes();
    flashBuffer->Draw(activeFlashes, CountOf(activeFlashes), 0);
}

void TovoSpark::MoveSparks() {
    for (Spark& spark : sparks) spark.time += Time::Delta();
    // Expired sparks go before the draw list is built, so the life written below stays under 1.
    std::erase_if(sparks, [](const Spark& spark) { return spark.time >= spark.max; });

    Random& random = Random::Global();
    const float step = 10 * Time::Delta();
    positions.clear();
    for (Spark& spark : sparks) {
        // The vertical range leans upwards, so sparks tend to rise as they scatter.
        const Vector3 draught{random.Range(-0.55f, 0.55f), random.Range(-0.1f, 0.2f), random.Range(-0.55f, 0.55f)};
        spark.mV = spark.mV * (1 - 0.2f * step) + draught * (step * 6);
        spark.pos += spark.mV * step;
        positions.push_back({spark.pos, spark.rand, spark.time / spark.max});
    }
}

void TovoSpark::MoveFlashes() {
    const float dt = Time::Delta();
    // At 0.75 a second a flash lasts about 1.33 seconds.
    for (FlashData& flash : activeFlashes) flash.lerp += 0.75f * dt;
    std::erase_if(activeFlashes, [](const FlashData& flash) { return flash.lerp >= 1; });
    for (FlashData& flash : activeFlashes) {
        flash.mV = flash.mV * (1 - 2 * dt) + (Random::Global().OnUnitSphere() * 80 + Vector3::Up * 5) * dt;
        flash.pos += flash.mV * dt;
    }
}
