#pragma once

#include "engine/scene/SceneObject.h"

namespace engine {
class TouchButton;
}

/// While it is enabled the four touch buttons are hidden, but for those that a `ButtonVisibleOnTriggerEnter` calls up.
class VisibleButtonController : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<VisibleButtonController>& type);
    /// Throws if no object has the tag.
    static engine::Ref<engine::TouchButton> FindButton(std::string_view tag);

    void OnStart();

    /// `button` is 'A', 'B', 'L' or 'R'. A hidden button cannot be touched.
    void SetButtonVisible(char button, bool visible);

private:
    /// Shows B if there is something to lift near the player.
    void CheckForPickups();

    engine::Ref<engine::SceneObject> player;
    engine::Ref<engine::TouchButton> ButtonA, ButtonB, ButtonL, ButtonR;
};

/// A trigger volume that shows the button for the thing it surrounds while the player is inside.
/// It does nothing in the other layouts, or in a scene without touch controls.
class ButtonVisibleOnTriggerEnter : public engine::Component {
public:
    enum class InteractableType {
        SpinningStatue,  ///< Needs a rigid body, and a `SpinningObject` at or below it.
        Cube,            ///< Needs a rigid body.
        Sun,
        LightPost,
        JumpZone,
        Song,  ///< Anything else that is sung to.
    };

    InteractableType type = InteractableType::SpinningStatue;
    bool isActive = true;

    static void Describe(engine::TypeBuilder<ButtonVisibleOnTriggerEnter>& builder);

    void OnStart();
    void OnTriggerEnter(engine::Collider& other);
    void OnTriggerStay(engine::Collider& other);
    void OnTriggerExit(engine::Collider& other);

private:
    bool Answers(const engine::Collider& other) const;
    bool IsLoose() const;
    bool CanSpinFaster() const;

    engine::Ref<VisibleButtonController> vbc;
};

void Describe(engine::TypeBuilder<ButtonVisibleOnTriggerEnter::InteractableType>& type);
