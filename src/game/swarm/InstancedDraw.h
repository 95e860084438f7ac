#pragma once

#include "engine/render/Compute.h"

namespace engine {
class Material;
class Mesh;
}  // namespace engine

/// Draws a mesh once for each record of a GPU buffer, in one indirect draw that is never culled and has no shadows.
class InstancedDraw {
public:
    /// Binds a buffer of `capacity` records to the material, under `bufferName`.
    InstancedDraw(engine::Mesh& drawn, engine::Material& drawnWith, engine::PropertyId bufferName, int capacity,
                  int stride);

    /// Uploads the records and queues the first `count` for this frame.
    template <class Record> void Draw(const std::vector<Record>& records, int count, int layer) {
        buffer.SetData(records);
        Queue(count, layer);
    }

private:
    void Queue(int count, int layer);

    engine::Ref<engine::Mesh> mesh;
    engine::Ref<engine::Material> material;
    engine::ComputeBuffer buffer, argBuffer;
};
