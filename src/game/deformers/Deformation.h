#pragma once

#include "game/deformers/MeshData.h"

namespace MeshShaping {

/// What one deformer does in one run: a copy of its settings, taken as the run starts. It is all that a worker sees
/// of the deformer, which is why nothing here needs a lock and the scene may change or go while a run is under way.
class Deformation {
public:
    virtual ~Deformation() = default;

    virtual MeshData Modify(MeshData meshData, const TransformData& transformData,
                            const engine::Bounds& vertexDataBounds) = 0;
    /// On the run's thread, once every deformation has had its turn.
    virtual void PostModify() {}
};

}  // namespace MeshShaping
