#pragma once

#include "game/flow/ListMenu.h"

/// The title's menu. It starts play by switching `levelChange` on, whose script does the loading.
class TitleScreen : public ListMenu {
public:
    /// `Yes` is the answer that keeps the saved game, and `No` the one that starts again.
    enum Entry {
        Press,
        NewGame,
        Continue,
        Options,
        Sure,
        Yes,
        No,
        Back,
        Sound,
        Volume,
        Brightness,
        Amount,
        VibrationOn,
        VibrationOff,
        Language,
        Concert,
        ShowControls  ///< Never shown: its colour marks the options page's button for the picture of the controls.
    };
    enum class TitleState { PressA, NoSave, HasSave, WannaRestart, Options, LanguageSelect };

    engine::Ref<engine::SceneObject> levelChange;
    engine::Ref<engine::SceneObject> controller, aButton, bButton;  ///< The picture of the controls.
    TitleState state = TitleState::PressA;

    static void Describe(engine::TypeBuilder<TitleScreen>& type);

    void OnStart();
    void OnFrame();

    bool CanInteract() const { return time > InputDelay && !langugeBlock; }
    void SetState(TitleState newState);
    void UpdateSelection() override;
    /// Follows the input through the two columns of languages. True if the selection changed.
    bool LanguageSelectionChange();

    /// For the scene's buttons, by the numbers of `TouchButton`. It does not wait as the keys do.
    void TouchControls(int b);

private:
    enum class TouchButton {
        Press,
        NewGame,
        Continue,
        Options,
        Restart,
        KeepSave,
        Back,
        LanguageList,
        Language,
        Controller,
        Concert
    };

    void RunNoSave();
    void RunHasSave();
    void RunWannaRestart();
    void RunOptions();
    void RunLanguageSelect();

    static TitleState MainState();
    static int ResumeEntry();
    void Enter(TitleState next);
    void GoBack(TitleState previous);
    /// Goes back, and is true, if Escape was pressed.
    bool EscapeTo(TitleState previous);
    void StartPlay();
    void StartNewGame();
    void ToggleController();

    void BuildLanguageList();
    engine::TextLabel& AddLanguageEntry(int index, const std::string& label);
    void ChooseLanguage(int index);
    engine::Routine LanguageWait();

    std::vector<engine::Ref<engine::TextLabel>> languages;
    std::map<std::string, int> languageMap;
    int languageCount = 0;
    int languageHalf = 0;  ///< Rows in a column.
    bool langugeBlock = false;
};

void Describe(engine::TypeBuilder<TitleScreen::TitleState>& type);
