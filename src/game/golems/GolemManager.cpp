/*
 * Keeps lists of golems and light regions and answers whether a point is lit, measuring on the
 * ground plane so that height plays no part. The queries are static and read the one shared
 * instance, walking its regions in list order.
 */
#include "game/golems/GolemManager.h"

#include "core/extensions/CollectionExt.h"
#include "engine/platform/Log.h"
#include "game/golems/Golem.h"
#include "game/golems/LightRegion.h"

using namespace engine;

namespace {

bool Reaches(const LightRegion& region, float distanceSquared, float agentRadius) {
    return distanceSquared < Math::Square(agentRadius) + Math::Square(region.Radius());
}

}  // namespace

void GolemManager::OnCreate() {
    if (!instance) {
        instance = this;
        return;
    }
    Log::Warning("GolemManager already exists. Destroying duplicate");
    // The first manager keeps the role. A later one takes its whole owner object with it, not just
    // this component.
    Destroy(Owner());
}

void GolemManager::AddGolem(Ref<Golem> golem) { listExt::AddUnique(golems, golem); }
void GolemManager::RemoveGolem(Ref<Golem> golem) { std::erase(golems, golem); }
void GolemManager::AddLightRegion(Ref<LightRegion> lightRegion) { listExt::AddUnique(lightRegions, lightRegion); }
void GolemManager::RemoveLightRegion(Ref<LightRegion> lightRegion) { std::erase(lightRegions, lightRegion); }

GolemManager::LightQuery GolemManager::InLightRegion(Vector3 point, float agentRadius) {
    LightQuery found;
    if (!instance) return found;
    float nearest = Math::Highest;
    for (const Ref<LightRegion> region : instance->lightRegions) {
        const float distanceSquared = DistanceSquared(XZ(point), region->Center());
        if (Reaches(*region, distanceSquared, agentRadius)) return {.inLight = true, .region = region};
        // Here inLight stays false: the region only tells which light is nearest, not that it
        // reaches the point.
        if (distanceSquared < nearest) nearest = distanceSquared, found.region = region;
    }
    return found;
}

GolemManager::LightQuery GolemManager::InAnyPetrifyLightRegion(Vector3 point, float agentRadius) {
    LightQuery found;
    if (!instance) return found;
    float nearest = Math::Highest;
    for (const Ref<LightRegion> region : instance->lightRegions) {
        const float distanceSquared = DistanceSquared(XZ(point), region->Center());
        if (Reaches(*region, distanceSquared, agentRadius)) {
            // There is no early return, since a later region may be the one that petrifies. The
            // result is built anew on each hit, so the flag has to be carried over from earlier
            // hits.
            found = {true, found.inPetrifyRegion || region->canPetrifyGolems, region};
        }
        if (distanceSquared < nearest) nearest = distanceSquared, found.region = region;
    }
    return found;
}
