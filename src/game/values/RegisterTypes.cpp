/*
 * Adds the value asset types to the registry in a single call, with `DataType` listed ahead of the
 * variables derived from it.
 */
#include "game/values/RegisterTypes.h"

#include "engine/types/TypeRegistry.h"
#include "game/values/Variables.h"

namespace game {

void RegisterValuesTypes(engine::TypeRegistry& registry) {
    using namespace Refactor;
    registry.Add<ExpandableAsset, DataType, BoolVariable, FloatVariable, IntVariable, QuaternionVariable,
                 StringVariable, Vector2Variable, Vector3Variable>();
}

}  // namespace game
