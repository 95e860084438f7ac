/*
 * Adds the concrete component types to the registry; their abstract bases are only reached through
 * the Describe functions.
 */
#include "game/deformers/RegisterTypes.h"

#include "engine/types/TypeRegistry.h"
#include "game/deformers/MeshDeformer.h"
#include "game/deformers/NoiseDeformer.h"

namespace game {

void RegisterDeformerTypes(engine::TypeRegistry& registry) {
    using namespace MeshShaping;
    registry.Add<DeformerComponentManager, Deformers::NoiseDeformer, MeshDeformer>();
}

}  // namespace game
