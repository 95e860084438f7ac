/*
 * Hands the field component, its lift icons, its add-ons and the related magnet and item types to
 * the registry it is given.
 */
#include "game/fields/RegisterTypes.h"

#include "engine/types/TypeRegistry.h"
#include "game/fields/DropMark.h"
#include "game/fields/GravityItems.h"
#include "game/fields/MagnetGrip.h"
#include "game/fields/MagnetMarks.h"
#include "game/fields/TSRBodyAddOns.h"
#include "game/fields/TSRDrivers.h"
#include "game/fields/TSRLiftIcons.h"

namespace game {

void RegisterFieldsTypes(engine::TypeRegistry& registry) {
    using namespace Tessarine;
    // `TSR` and its add-ons live in `Tessarine`, hence the using-directive above.
    registry.Add<TSR, TSRLiftIcons, MagnetMarks, MagnetGrip, GravityItems, DropMark>();
    registry.Add<TSR_NoGravity, TSR_AlignToForce, TSR_KeepPace, TSR_Pulse, TSR_SizeByRaycast, TSR_EnableTrigger,
                 TSR_HoverTrigger>();
}

}  // namespace game
