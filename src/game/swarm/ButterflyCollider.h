#pragma once

#include "engine/scene/Component.h"

/// Lets the swarm through the collider on its object.
class ButterflyCollider : public engine::Component {
public:
    /// For an obstacle deep enough to stop in: it becomes a `ButterflyZone`, which she cannot turn human inside.
    bool createZone = false;

    static void Describe(engine::TypeBuilder<ButterflyCollider>& type);

    void OnEnable();
    /// The swarm's own start, which may come after this one, can change her form without an event.
    void OnStart() {
        CallLater(0, [this] { ButterflyChange(); });
    }
    void OnDisable();

private:
    void ButterflyChange();
    void CreateZone();

    std::optional<int> defaultLayer;
    engine::Ref<engine::SceneObject> zone;
};
