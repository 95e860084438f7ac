#pragma once

#include "engine/scene/SceneObject.h"

class Golem;

/// Shows on the ground round an awake golem what petrifying light does to it, since only light that covers its middle
/// counts: `near` while such light reaches within `nearBy` of its middle and does not cover it, `lit` while it does,
/// and `turning` grown from `turningFrom` of its size to the whole of it as the golem turns, so that it meets `lit`
/// just as the golem is stone. It shrinks back as the golem comes back to life.
class StoneMark : public engine::Component {
public:
    engine::Ref<Golem> golem;
    engine::Ref<engine::SceneObject> near, lit, turning;
    float nearBy = 12;         ///< How far beyond a light's edge its middle may be for `near` to show.
    float turningFrom = 0.2f;  ///< The share of its size at which `turning` starts.

    static void Describe(engine::TypeBuilder<StoneMark>& type);

    void OnLateFrame();

private:
    bool LightNear() const;
};
