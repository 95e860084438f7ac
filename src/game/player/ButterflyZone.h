#pragma once

#include "engine/scene/SceneObject.h"

/// A collider that is solid for the heroine and open to her swarm. If she turns human inside one, she is put back
/// where she last was outside.
class ButterflyZone : public engine::Component {
public:
    /// How many zones hold the player.
    static inline int zoneCounter = 0;

    static void Describe(engine::TypeBuilder<ButterflyZone>&) {}

    /// Whether a human may stand where the player is.
    static bool ValidPos() { return zoneCounter == 0; }

    void OnEnable();
    /// The swarm's own start, which may come after this one, can change her form without an event.
    void OnStart() {
        CallLater(0, [this] { ButterflyChange(); });
    }
    void OnDisable();
    void OnTriggerEnter(engine::Collider& other);
    void OnTriggerExit(engine::Collider& other);

private:
    void ButterflyChange();
    void SetPlayerInZone(bool inside);

    bool playerInZone = false;
    engine::Ref<engine::Collider> coll;
};
