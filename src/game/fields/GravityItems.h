#pragma once

#include "engine/physics/Rigidbody.h"

/// A liftable body. It never turns, and it moves sideways only while a field's object is switched on, so that it
/// drops straight down and stays where it was put.
class GravityItems : public engine::Component {
public:
    engine::Ref<engine::SceneObject> TSR;

    static void Describe(engine::TypeBuilder<GravityItems>& type);

    void OnStart();
    void OnFrame();

    bool IsGrounded() const;

private:
    engine::Ref<engine::Rigidbody> body;
    float distance = 0;  ///< Half its height.
};
