#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {
class InputPlayer;
}

/// Static queries on the input player of the last of these components to be created.
class MappedGamePad : public engine::Component {
public:
    int playerId = 0;
    bool jump = false;

    static void Describe(engine::TypeBuilder<MappedGamePad>& type);

    // Pressed in this frame.
    static bool GetJump();
    static bool GetZoomIn();
    static bool GetZoomOut();

    static float GetBoost();
    static engine::Vector2 GetSinging();
    static engine::Vector2 GetMovement();

    /// Hears "Jump" every frame.
    static void OnFireUpdate(float) {}

    void OnCreate();

private:
    static inline engine::Ref<engine::InputPlayer> player;
};
