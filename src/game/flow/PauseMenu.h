#pragma once

#include "game/flow/ListMenu.h"

namespace engine {
class Canvas;
}

namespace Mobile {
class TouchControls;
}

/// The in-level menu. Pausing is only a flag: time runs on, and whatever must stop reads `Paused`.
/// The first child of its object holds the menu's canvas.
class PauseMenu : public ListMenu {
public:
    /// `Yes` is the answer that stays in the level, and `No` the one that leaves it.
    enum Entry {
        Sound,
        Volume,
        Brightness,
        Amount,
        Controlls,
        VibrationOn,
        VibrationOff,
        BackToMenu,
        TouchOverlay,
        AreYouSure,
        Yes,
        No
    };
    enum class MenuState { Main, Question };

    /// Outlasts the menu by a frame, so that the closing press does nothing in the level.
    static inline bool Paused = false;
    static inline bool PausingIsBlocked = false;

    engine::Ref<engine::SceneObject> controller;  ///< The picture of the controls.
    MenuState state = MenuState::Main;

    static void Describe(engine::TypeBuilder<PauseMenu>& type);

    static bool SceneHasMenu(int buildIndex);
    static void BlockPausing(bool blockit) { PausingIsBlocked = blockit; }

    void OnStart();
    void OnFrame();
    void OnLateFrame();
    void OnDestroy();

    bool CanInteract() const { return !PausingIsBlocked && time > InputDelay; }
    void Pause(bool newValue);
    /// 0 asks whether to leave, 1 leaves for the title, and 2 hides the menu without ending the pause.
    void TouchButtons(int b);

    void SetState(MenuState newState);
    void UpdateSelection() override;
    void MenuUpdate();

private:
    int Landing(int next, bool horizontal) const override;

    engine::Routine OpenOrClose(bool open);
    void RunMain();
    void RunQuestion();
    void AskToLeave();
    void ReturnToTitle();
    void ToggleController();

    engine::Ref<Mobile::TouchControls> touchControls;
    engine::Ref<engine::Canvas> panel;
    engine::Ref<engine::Camera> cam;
    bool showingController = false;
    bool hideController = false;  ///< The picture would give away powers that are still to be taught.
};

void Describe(engine::TypeBuilder<PauseMenu::MenuState>& type);
