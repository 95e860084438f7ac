/*
 * Declares the component and its two pools, whose limits and draw buffers are set by `Init` and
 * stay empty before it.
 */
#pragma once

#include "engine/scene/Component.h"
#include "game/swarm/InstancedDraw.h"

/// The sparks and the flash that a burnt butterfly leaves. What does not fit the buffers is dropped.
class TovoSpark : public engine::Component {
public:
    int sparksPerButterfly = 0;
    engine::Ref<engine::Mesh> sparkMesh;
    engine::Ref<engine::Material> sparkMat, flashMat;

    static void Describe(engine::TypeBuilder<TovoSpark>& type);

    void Init(int maxCount);
    void AddSpark(engine::Vector3 pos, engine::Vector3 mV);
    void SparkUpdate();

    int SparkCount() const { return engine::CountOf(sparks); }
    int FlashCount() const { return engine::CountOf(activeFlashes); }

private:
    // The simulated state; `MoveSparks` condenses it into a `SparkData` for each frame's draw.
    struct Spark {
        engine::Vector3 pos, mV;
        float time, max, rand;
    };

    struct SparkData {
        engine::Vector3 pos;
        float rand, life;
    };

    // Both simulated and drawn from the same vector, so `mV` goes along to the buffer.
    struct FlashData {
        engine::Vector3 pos;
        float lerp;
        engine::Vector3 mV;
    };

    // `Init` passes these sizes as the instance strides: 12 + 4 + 4 and 12 + 4 + 12 bytes. A new
    // field stops the build here until both sides are looked at.
    static_assert(sizeof(SparkData) == 20 && sizeof(FlashData) == 28);

    void MoveSparks();
    void MoveFlashes();

    std::vector<Spark> sparks;
    std::vector<SparkData> positions;
    std::vector<FlashData> activeFlashes;
    std::size_t maxSparks = 0, maxFlashes = 0;
    std::optional<InstancedDraw> posBuffer, flashBuffer;
};
