/*
 * Publishes the beam settings by name, with limits on two of them, and loads the one asset that
 * holds them.
 */
#include "game/puzzles/RayStuff.h"

#include "engine/render/Material.h"
#include "engine/types/TypeBuilder.h"

using namespace engine;

void RayStuff::Describe(TypeBuilder<RayStuff>& type) {
    type.Field("pointMaterials", &RayStuff::pointMaterials);
    type.Field("detectionRange", &RayStuff::detectionRange);
    type.Field("maxDist", &RayStuff::maxDist).AtLeast(0);
    type.Field("precision", &RayStuff::precision).Range(0, 1);
    type.Field("spin", &RayStuff::spin);
    type.Field("morph", &RayStuff::morph);
    type.Field("red", &RayStuff::red);
    type.Field("yellow", &RayStuff::yellow);
    type.Field("strained", &RayStuff::strained);
    type.Field("barred", &RayStuff::barred);
    type.Field("asleep", &RayStuff::asleep);
    type.Field("rayMats", &RayStuff::rayMats);
    // Both squares are worked out from the plain distances at each read, so they follow a changed
    // distance: a `maxDist` of 60 gives 3600.
    type.Property("detectionSqr", &RayStuff::detectionSqr);
    type.Property("maxSqr", &RayStuff::maxSqr);
}

Ref<RayStuff> RayStuff::Load() { return Resources::Load<RayStuff>("RayStuff"); }
