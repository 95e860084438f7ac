#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {
class ParticleSystem;
class TrailRenderer;
}  // namespace engine

/// A mote of light that flies from a step that is done to what it opens, in an arc, leaving a trail, and bursts as it
/// arrives: the link between the two, where they stand far apart or out of view. `ProgressLights` sends copies. It
/// follows its end if that moves on the way. Once it has arrived it fades, and then goes.
class LinkTrail : public engine::Component {
public:
    float speed = 90;                       ///< Along the straight line between the ends, in units a second.
    float shortest = 0.8f, longest = 2.2f;  ///< Seconds.
    float rise = 0.25f;                     ///< How high over its middle the arc runs, as a share of the way.
    engine::Ref<engine::TrailRenderer> trail;
    engine::Ref<engine::SceneObject> burst;  ///< Switched on as it arrives.

    static void Describe(engine::TypeBuilder<LinkTrail>& type);
    /// Gives everything drawn at and below `part`, active or not, that colour times `brightness`, keeping the
    /// transparency of each.
    static void Tint(engine::SceneObject& part, engine::Color color, float brightness = 1);

    void Fly(engine::Vector3 from, engine::Transform& to, engine::Color color);
    void OnFrame();

    bool HasArrived() const { return arrived; }
    /// Where it is along its way, from 0 to 1.
    float Progress() const { return engine::Math::Clamp01(engine::Math::Ratio(age, seconds)); }

private:
    engine::Vector3 PlaceAt(float progress) const;

    engine::Ref<engine::Transform> end;
    engine::Vector3 from, to, over;
    float seconds = 1, age = 0;
    bool arrived = false;
};
