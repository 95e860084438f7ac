#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {
class TextLabel;
}

/// Lets the player suit the picture to their display before a new game.
class GammaAdjust : public engine::Component {
public:
    engine::Ref<engine::TextLabel> tmp;                     ///< Shows the value.
    std::array<engine::Ref<engine::SceneObject>, 2> menus;  ///< The adjusting page, and the question.
    std::array<engine::Ref<engine::TextLabel>, 2> options;  ///< The answers: adjust again, and go on.
    engine::Ref<engine::SceneObject> fade;
    bool continueMenu = false;  ///< The question is shown.
    int selection = 0;

    static void Describe(engine::TypeBuilder<GammaAdjust>& type);

    void OnStart();
    void OnFrame();

    void UpdateSelection();
    void ToggleMenu(bool newValue);
    /// Takes an answer of the question as "Select" takes the highlighted one, so that a click on an answer first
    /// highlights it. Nothing once the screen fades out.
    void Choose(int answer);
    /// Ends in the first scene of the game.
    void FadeOut();

private:
    void RunAdjusting();
    void RunQuestion();

    engine::Color on, off;
    bool interactionBlocked = false;
};
