#pragma once

#include "engine/scene/Component.h"

namespace engine {
class BrightnessContrastGamma;
class TextLabel;
}  // namespace engine

namespace VelmoraCore::Persistence {
template <class T> class ValueStore;
}

namespace Trophies {
class TrophyAsset;
struct SavedTrophies;
}  // namespace Trophies

class Save;

/// The game's one way to its settings and progress, and the order of its scenes. Every scene holds one.
class SavingAndLoading : public engine::Component {
public:
    static inline engine::Ref<SavingAndLoading> Inst;
    /// The number that the menus show, 0 to 100.
    static inline int Volume = 0;

    engine::Ref<Trophies::TrophyAsset> firstLight, allLights;

    static void Describe(engine::TypeBuilder<SavingAndLoading>& type);

    void OnCreate();
    void OnStart();
    void OnFrame();
    void OnGui();
    void OnApplicationQuit() { FlushToDisk(); }
    void OnDestroy();

    // Progress.

    static int SavedLevel();
    static void SetSavedLevel(int buildIndex);
    static bool HasSaveGame();
    static bool WatchedCredits();
    static void SetWatchedCredits(bool watched);
    static void WatchedtheCredits() { SetWatchedCredits(true); }
    static VelmoraCore::Persistence::ValueStore<Trophies::SavedTrophies>& SavedTrophies();
    /// A new lamp is written at once, and advances the two trophies.
    static void SwitchedALampOn(engine::SceneObject& lamp);
    /// Forgets the level and the credits. Lamps and trophies stay.
    static void ResetSave();
    static void DebugLastScene();
    static void FlushToDisk();

    // Settings.

    static float VolumeDamp();
    /// Is heard after `UpdateVolume`.
    static void SetVolumeDamp(float damping);
    static void SetVolumeNormalized(float value);
    static void UpdateVolume();
    static bool VibrationEnabled();
    static void SetVibrationEnabled(bool enabled);
    static int Brightness();
    static void SetBrightness(int steps);
    static void UpdateBrightness();
    static const std::string& Language();
    static void SetLanguage(const std::string& code);

    // What a menu calls each frame with its sideways input, times the frame's length for the first three.
    // `needsToUpdate` refreshes the label even without a change, and silently.

    static void ChangeGamma(float change, engine::TextLabel& label, bool needsToUpdate);
    static void ChangeBrightness(float change, engine::TextLabel& label, bool needsToUpdate);
    static void ChangeVolume(float change, engine::TextLabel& label, bool needsToUpdate);
    /// True if it switched.
    static bool ChangeVibration(float change);

    // Scenes.

    /// Continues the saved game from its hub, or starts a new one.
    static void GameLoad();
    /// Loads the saved level itself.
    static void LoadScene();
    /// Fades all sound out. The caller loads the title.
    static void BackToMenu();
    static void EditorSpawn() {}

private:
    static Save& SaveData();
    static int SavedGamma();
    static void UpdateGamma();
    static void SaveScene(int scene);
    static void LoadHub();
    /// The menus' steps share one clock. True, restarting it, if there is input and the interval has passed.
    static bool AcceptStep(float change, float interval);
    static float SecondsSinceStep();

    void ApplyLanguage(const std::string& language);

    static inline std::vector<engine::Ref<engine::BrightnessContrastGamma>> brightnessgammas;
    static inline int bcgCount = 0;
    static inline bool debugHud = false;
    static inline int currentScene = -1;
    static inline std::int64_t lastSet = 0;  ///< By the wall clock.
    static inline bool WasInTitleScreen = false;
};
