#pragma once

#include "engine/physics/Rigidbody.h"

namespace Tessarine {
class TSR;
}

/// A liftable body. It never turns, and it moves sideways only while a field's object is switched on, so that it
/// drops straight down and stays where it was put. Since it cannot tip, one that comes to rest with its middle past the
/// edge of what it stands on slides off that way, as it would tip off, and then drops.
class GravityItems : public engine::Component {
public:
    engine::Ref<engine::SceneObject> TSR;

    static void Describe(engine::TypeBuilder<GravityItems>& type);

    void OnStart();
    void OnFixedStep();

    bool IsGrounded() const;

private:
    /// Level, away from what holds it up, while it rests with its middle over nothing and the field does not hold it;
    /// zero otherwise, and where it is held up on both sides alike.
    engine::Vector3 WayOff();

    engine::Ref<engine::Rigidbody> body;
    engine::Ref<engine::Collider> collider;
    engine::Ref<Tessarine::TSR> field;
    float distance = 0;  ///< Half its height.
    std::vector<engine::Ref<engine::Collider>> under;
    std::vector<engine::Ref<engine::Rigidbody>> held;
};
