#include "game/player/PlayerDropMark.h"

#include "game/player/PlayerController.h"
#include "game/player/floatgrid/FloatGridManager.h"

using namespace engine;

namespace {

/// A grid this little above her feet is what she stands on, as the smoothing of her floor lags behind it.
constexpr float Standing = 1;
/// Where nothing raises it the grid follows the ground closely, and the ground's own slope is the truer one.
constexpr float Raised = 0.25f;

}  // namespace

void PlayerDropMark::Describe(TypeBuilder<PlayerDropMark>& type) { type.Base<DropMark>(); }

std::optional<DropMark::Spot> PlayerDropMark::GroundUnder(Vector3 from) const {
    const std::optional<Spot> collider = DropMark::GroundUnder(from);
    const float grid = FloatGridManager::GetHeight(from);
    // Where there is no grid it gives the lowest float, and a grid above her is not under her.
    if (grid > from.y + Standing || grid <= from.y - reach || (collider && collider->point.y + Raised >= grid))
        return collider;
    return Spot{FromXZ(XZ(from), grid), FloatGridManager::GetNormal(from)};
}

bool PlayerDropMark::Wanted(float clearance) const { return !PlayerController::isSwarm && DropMark::Wanted(clearance); }
