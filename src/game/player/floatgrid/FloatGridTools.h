#pragma once

#include "engine/input/KeyCode.h"
#include "engine/scene/SceneObject.h"

// Components for trying out a float grid.

namespace engine {
class MeshRenderer;
}

/// Hovers over the grid where the player is.
class FloatGridTest : public engine::Component {
public:
    engine::Ref<engine::Transform> player;
    float upAccel = 0, downAccel = 0;
    float hoverHeight = 0, smoothHover = 0;

    static void Describe(engine::TypeBuilder<FloatGridTest>& type);

    void OnLateFrame();
};

/// Switches a change area, and its own mesh with it, by a key.
class GridAreaToggleTest : public engine::Component {
public:
    bool active = false;
    bool leaveMRAlone = false;
    std::string triggerName;
    engine::KeyCode keyToPress = engine::KeyCode::None;

    static void Describe(engine::TypeBuilder<GridAreaToggleTest>& type);

    void OnEnable();
    void OnFrame();

private:
    void Apply();

    engine::Ref<engine::MeshRenderer> mR;
};

/// Stays where its target is.
class TovoFollowCam : public engine::Component {
public:
    engine::Ref<engine::Transform> target;

    static void Describe(engine::TypeBuilder<TovoFollowCam>& type);

    void OnLateFrame() { GetTransform().SetPosition(target->Position()); }
};
