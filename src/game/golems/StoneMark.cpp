/*
 * Switches three ground marks on and off late in each frame, from the golem's state and the light
 * around it. A golem that is not awake shows none of them.
 */
#include "game/golems/StoneMark.h"

#include "engine/types/TypeBuilder.h"
#include "game/golems/Golem.h"
#include "game/golems/GolemManager.h"
#include "game/golems/LightRegion.h"

using namespace engine;

void StoneMark::Describe(TypeBuilder<StoneMark>& type) {
    type.Field("golem", &StoneMark::golem);
    type.Field("near", &StoneMark::near);
    type.Field("lit", &StoneMark::lit);
    type.Field("turning", &StoneMark::turning);
    type.Field("nearBy", &StoneMark::nearBy).AtLeast(0);
    type.Field("turningFrom", &StoneMark::turningFrom).Range(0, 1);
}

void StoneMark::OnLateFrame() {
    const bool awake = golem->IsAwake();
    const bool inLight = awake && golem->InAnyPetrifyLightRegion();
    const float share = awake ? golem->StoneShare() : 0;
    // Being lit or partly stone rules this mark out, so it never shows together with either of the
    // others.
    near->SetActive(!inLight && share <= 0 && awake && LightNear());
    lit->SetActive(inLight);
    turning->SetActive(share > 0);
    // At a turningFrom of 0.2, a golem that is half stone gets a scale of 0.6.
    turning->GetTransform().SetLocalScale(Vector3::One * Math::Lerp(turningFrom, 1, share));
}

bool StoneMark::LightNear() const {
    const Vector3 at = golem->GetTransform().Position();
    const auto light = GolemManager::InAnyPetrifyLightRegion(at, 0);
    if (!light.region || !light.region->canPetrifyGolems) return false;
    // A light of radius 5 with a nearBy of 12 counts up to 17 from its centre.
    return Distance(XZ(at), light.region->Center()) < light.region->Radius() + nearBy;
}
