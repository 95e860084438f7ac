#pragma once

#include "engine/scene/SceneObject.h"

class Golem;
class LightRegion;

/// Knows a scene's golems and light regions, and tells where it is light.
class GolemManager : public engine::Component {
public:
    std::vector<engine::Ref<Golem>> golems;
    std::vector<engine::Ref<LightRegion>> lightRegions;

    static engine::Ref<GolemManager> Instance() { return instance; }

    void OnCreate();

    void AddGolem(engine::Ref<Golem> golem);
    void RemoveGolem(engine::Ref<Golem> golem);
    void AddLightRegion(engine::Ref<LightRegion> lightRegion);
    void RemoveLightRegion(engine::Ref<LightRegion> lightRegion);

    struct LightQuery {
        bool inLight = false;
        bool inPetrifyRegion = false;  ///< Only `InAnyPetrifyLightRegion` sets it.
        engine::Ref<LightRegion> region;
    };

    // Without a manager there is no light.

    /// The region is the first that holds the point, or else the nearest.
    static LightQuery InLightRegion(engine::Vector3 point, float agentRadius);
    /// The region is the last that holds the point or is nearer than all before it. So a harmless light that is
    /// nearer, and listed later, shields a golem from a petrifying one.
    static LightQuery InAnyPetrifyLightRegion(engine::Vector3 point, float agentRadius);

private:
    static inline engine::Ref<GolemManager> instance;
};
