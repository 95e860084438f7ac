#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

struct FireInfo {
    float r = 0;
    engine::Vector3 toPos;  ///< Straight out of the flame's axis to the place measured.
};

/// A fire that burns the swarm, shaped by the upright capsule collider on its object.
class FireFuel : public engine::Component {
public:
    engine::Vector3 pos;
    float heat = 0;  ///< Rises as butterflies burn, for scripts to show.

    static void Describe(engine::TypeBuilder<FireFuel>& type);

    void OnEnable();
    void OnFrame();
    void OnDisable();

    bool CloseToPlayer(engine::Vector3 playerPos) const;
    FireInfo CloseMeasure(engine::Vector3 point) const;
    void AddHeat();

private:
    engine::Vector3 l1, dir;  ///< The top of the core, and the way to its bottom.
    float radius = 0;
};
