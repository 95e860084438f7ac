#pragma once

#include "engine/scene/SceneObject.h"

namespace engine {
class RectTransform;
}

/// Keeps a screen element over the player.
class FollowPlayer : public engine::Component {
public:
    float margin = 68;  ///< Pixels above her feet.

    static void Describe(engine::TypeBuilder<FollowPlayer>& type);

    void OnStart();
    void OnFrame();

private:
    engine::Ref<engine::RectTransform> rt;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::Transform> follow_target;
};

/// Keeps its object beside a statue without turning with it.
class FollowSpinningStatue : public engine::Component {
public:
    engine::Ref<engine::Transform> spinningStatue;
    float height = 0, offset_x = 0, offset_z = 0;

    static void Describe(engine::TypeBuilder<FollowSpinningStatue>& type);

    void OnFrame();
};
