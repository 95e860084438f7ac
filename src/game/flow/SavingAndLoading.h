#pragma once

#include "engine/scene/Component.h"

namespace engine {
class TextLabel;
}

/// The game's one way to its settings and progress, and the order of its scenes. Every scene holds one.
class SavingAndLoading : public engine::Component {
public:
    static inline engine::Ref<SavingAndLoading> Inst;
    /// The number that the menus show, 0 to 100.
    static inline int Volume = 0;

    static int SavedLevel();
    static void SetSavedLevel(int buildIndex);
    static bool HasSaveGame();
    static bool WatchedCredits();
    static void SetWatchedCredits(bool watched);
    static float VolumeDamp();
    static void SetVolumeDamp(float damping);
    static bool VibrationEnabled();
    static void SetVibrationEnabled(bool enabled);
    static int Brightness();
    static void SetBrightness(int steps);
    static const std::string& Language();
    static void SetLanguage(const std::string& code);

    static void SwitchedALampOn(engine::SceneObject& lamp);
    static void BackToMenu();
    static void GameLoad();
    static void LoadScene();
    static void ResetSave();
    static void DebugLastScene();
    static void WatchedtheCredits();
    static void FlushToDisk();
    static void EditorSpawn() {}
};
