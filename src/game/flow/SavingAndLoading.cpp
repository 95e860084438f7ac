/*
 * Keeps settings and progress in a single `Save` and carries volume, brightness, gamma and
 * language on to the audio bus, the scene's post effects and the locale. `OnCreate` collects the
 * effects of the scene and applies the stored values to them, while `OnFrame` watches the active
 * scene and records progress. The menus' `Change` functions turn held input into steps paced by
 * one clock, then store, apply and show the result. `GameLoad` and `LoadHub` pick the scene to
 * continue from by the saved level.
 */
#include "game/flow/SavingAndLoading.h"

#include "engine/assets/Scenes.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/locale/Localization.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/PostProcess.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Gui.h"
#include "engine/ui/TextLabel.h"
#include "game/flow/BuildIndex.h"
#include "game/flow/MenuInput.h"
#include "game/flow/MenuSounds.h"
#include "game/flow/PauseMenu.h"
#include "game/flow/Save.h"
#include "game/flow/TrophyManager.h"
#include "game/input/InputHandler.h"

using namespace engine;

namespace {

constexpr int FramesPerSecond = 30;

// Settings are stored as whole steps and scaled only when applied. Brightness steps 0 to 50 give
// the effect 0 to 100; gamma steps -10 to 10 give it 0.5 to 1.5.
constexpr int MaxBrightness = 50, MaxGamma = 10;
constexpr float BrightnessPerStep = 2, GammaPerStep = 0.05f;

/// What a full deflection adds in a second.
constexpr float ChangeRate = 0.35f;
constexpr float SmallestChange = 0.001f;
// Seconds between steps.
constexpr float GammaInterval = 0.2f, BrightnessInterval = 0.05f, VolumeInterval = 0.02f, VibrationInterval = 0.2f;

// Zero counts as a step up, so callers let `AcceptStep` turn away idle input first.
int StepOf(float change) { return change < 0 ? -1 : 1; }

void ShowChange(TextLabel& label, int before, int now, bool silently) {
    label.text = std::to_string(now);
    if (!silently && now != before) MenuSounds::ChangeSound();
}

// Scenes from the first hub through the credits are passed over; a visit to one of them leaves the
// saved level as it was.
bool IsRecorded(int scene) {
    return scene >= BuildIndex::FirstLevel && (scene < BuildIndex::WorldHubs[0] || scene > BuildIndex::Credits);
}

}  // namespace

void SavingAndLoading::Describe(TypeBuilder<SavingAndLoading>& type) {
    type.Field("firstLight", &SavingAndLoading::firstLight);
    type.Field("allLights", &SavingAndLoading::allLights);
    type.Field("Volume", &Volume).Transient();
    type.Property("SavedLevel", &SavedLevel);
    type.Property("HasSaveGame", &HasSaveGame);
    type.Property("WatchedCredits", &WatchedCredits);
    type.Property("VolumeDamp", &VolumeDamp);
    type.Property("VibrationEnabled", &VibrationEnabled);
    type.Property("Brightness", &Brightness);
    type.Property("SavedGamma", &SavedGamma).Private();
    type.Method("ChangeGamma", &ChangeGamma);
    type.Method("GameLoad", &GameLoad);
    type.Method("LoadScene", &LoadScene);
    type.Method("BackToMenu", &BackToMenu);
}

void SavingAndLoading::OnCreate() {
    Application::SetTargetFrameRate(FramesPerSecond);
    Inst = this;
    lastSet = Time::WallClockMilliseconds();
    // The list and its count must be filled before the updates below, which loop over them.
    // Inactive effects would otherwise keep their own values.
    brightnessgammas = SceneObject::FindComponents<BrightnessContrastGamma>(true);
    bcgCount = CountOf(brightnessgammas);
    UpdateBrightness();
    UpdateGamma();
    UpdateVolume();
}

void SavingAndLoading::OnStart() {
    Screen::SetNeverSleep(true);
    ApplyLanguage(Language());
}

void SavingAndLoading::OnFrame() {
    const int scene = Scenes::ActiveIndex();
    // The title never becomes `currentScene`, and any other scene is handed on when it differs
    // from the last one accepted.
    if (scene == BuildIndex::Title) WasInTitleScreen = true;
    else if (scene != currentScene) SaveScene(scene);

    if (Application::IsDevBuild() && Input::GetKeyDown(KeyCode::F6)) debugHud = !debugHud;
}

void SavingAndLoading::OnGui() {
    if (!debugHud) return;
    const bool canPause = !PauseMenu::PausingIsBlocked && PauseMenu::SceneHasMenu(Scenes::ActiveIndex());
    Gui::Label({10, 70, 500, 20}, "Save: " + (HasSaveGame() ? Scenes::NameOf(SavedLevel()) : "None"));
    Gui::Label({10, 85, 500, 20}, canPause ? "Can Show Pause Menu" : "Pause Menu Disabled");
}

// With the count at zero, the brightness and gamma loops touch nothing until the next `OnCreate`
// fills the list again.
void SavingAndLoading::OnDestroy() { bcgCount = 0; }

// Built on the first call, which is also when its save triggers are hooked up. Each later call
// returns the same object.
Save& SavingAndLoading::SaveData() {
    static Save _saveData;
    return _saveData;
}

int SavingAndLoading::SavedLevel() { return SaveData().SavedLevel; }
void SavingAndLoading::SetSavedLevel(int buildIndex) { SaveData().SavedLevel.SetValue(buildIndex); }
bool SavingAndLoading::HasSaveGame() { return SavedLevel() > BuildIndex::FirstHub; }
bool SavingAndLoading::WatchedCredits() { return SaveData().WatchedCredits; }
void SavingAndLoading::SetWatchedCredits(bool watched) { SaveData().WatchedCredits.SetValue(watched); }
void SavingAndLoading::DebugLastScene() { SaveScene(BuildIndex::Concert); }
void SavingAndLoading::FlushToDisk() { SaveData().FlushToDisk(); }

VelmoraCore::Persistence::ValueStore<Trophies::SavedTrophies>& SavingAndLoading::SavedTrophies() {
    return SaveData().Trophies;
}

void SavingAndLoading::SwitchedALampOn(SceneObject& lamp) {
    auto& lampsFound = SaveData().LampsFound;
    LampSaver lamps = lampsFound;
    const SavingAndLoading& scene = *Inst;
    // Tested before the lamp is added, while a count of zero still means that this is the first.
    if (lamps.Count() == 0) Trophies::TrophyManager::AddProgress(scene.firstLight, 1);

    LampSaver result;
    if (!lamps.TryAddLamp(lamp, result)) return;
    lampsFound.SetValue(result);
    Trophies::TrophyManager::AddProgress(scene.allLights, 1);
    lampsFound.Save();
}

void SavingAndLoading::ResetSave() {
    SetSavedLevel(-1);
    SetWatchedCredits(false);
}

void SavingAndLoading::SaveScene(int scene) {
    // A developer who starts in the middle of the game keeps their progress as it is.
    if (Application::IsDevBuild() && !WasInTitleScreen) return;
    currentScene = scene;
    // The saved level only rises here, so replaying an earlier level loses no progress. Lowering
    // it takes `SetSavedLevel`.
    if (IsRecorded(scene) && scene > SavedLevel()) SetSavedLevel(scene);
}

float SavingAndLoading::VolumeDamp() { return SaveData().VolumeDamp; }
void SavingAndLoading::SetVolumeDamp(float damping) { SaveData().VolumeDamp.SetValue(damping); }

void SavingAndLoading::SetVolumeNormalized(float value) {
    SetVolumeDamp(1 - value);
    UpdateVolume();
}

void SavingAndLoading::UpdateVolume() {
    // The stored value is clamped first, so the number and the bus work from the same share. A
    // damping of 0.35 shows as 65 and sets the bus to 0.65.
    SetVolumeDamp(Math::Clamp01(VolumeDamp()));
    Volume = 100 - Math::RoundToInt(100 * VolumeDamp());
    Audio::GetBus().SetVolume(1 - VolumeDamp());
}

bool SavingAndLoading::VibrationEnabled() { return SaveData().VibrationEnabled; }

void SavingAndLoading::SetVibrationEnabled(bool enabled) {
    SaveData().VibrationEnabled.SetValue(enabled);
    if (enabled) Refactor::InputHandler::DoVibration(0.65f, 0.25f, false);
    MenuSounds::Choice(enabled);
}

int SavingAndLoading::Brightness() { return SaveData().Brightness; }

void SavingAndLoading::SetBrightness(int steps) {
    const int clamped = Math::ClampInt(steps, 0, MaxBrightness);
    // Compared after clamping: at 50, a request for 51 becomes 50 and ends here, with no write and
    // no pass over the effects.
    if (clamped == Brightness()) return;
    SaveData().Brightness.SetValue(clamped);
    UpdateBrightness();
}

void SavingAndLoading::UpdateBrightness() {
    const float brightness = BrightnessPerStep * static_cast<float>(Brightness());
    for (int i = 0; i < bcgCount; ++i) {
        if (const auto& effect = At(brightnessgammas, i)) effect->brightness = brightness;
    }
}

int SavingAndLoading::SavedGamma() { return SaveData().Gamma; }

void SavingAndLoading::UpdateGamma() {
    const float gamma = 1 + GammaPerStep * static_cast<float>(SavedGamma());
    for (int i = 0; i < bcgCount; ++i) {
        if (const auto& effect = At(brightnessgammas, i)) effect->gamma = gamma;
    }
}

const std::string& SavingAndLoading::Language() { return SaveData().Language; }

void SavingAndLoading::SetLanguage(const std::string& code) {
    SaveData().Language.SetValue(code);
    Inst->ApplyLanguage(code);
}

void SavingAndLoading::ApplyLanguage(const std::string& language) { Localization::Select(language); }

float SavingAndLoading::SecondsSinceStep() {
    constexpr std::int64_t Day = 24 * 60 * 60 * 1000;
    // The remainder by a day keeps the count under 86,400,000 milliseconds before it becomes a
    // float, which holds fewer digits than the 64-bit clock.
    return static_cast<float>((Time::WallClockMilliseconds() - lastSet) % Day) / 1000;
}

bool SavingAndLoading::AcceptStep(float change, float interval) {
    // Refused input leaves the clock alone, so waiting time goes on adding up. An accepted step of
    // one setting also delays the next step of another.
    if (std::abs(change) <= SmallestChange || SecondsSinceStep() < interval) return false;
    lastSet = Time::WallClockMilliseconds();
    return true;
}

void SavingAndLoading::ChangeGamma(float change, TextLabel& label, bool needsToUpdate) {
    const int before = SavedGamma();
    if (AcceptStep(change, GammaInterval)) {
        // The size of the input does not matter beyond the threshold, only its sign: 4 goes to 5
        // and the effect to 1.25. At 10 another step up leaves 10, and `ShowChange` then plays no
        // sound.
        SaveData().Gamma.SetValue(Math::ClampInt(before + StepOf(change), -MaxGamma, MaxGamma));
    } else if (!needsToUpdate) {
        return;
    }
    UpdateGamma();
    ShowChange(label, before, SavedGamma(), needsToUpdate);
}

void SavingAndLoading::ChangeBrightness(float change, TextLabel& label, bool needsToUpdate) {
    const int before = Brightness();
    // Moves one step at a time and at most 20 times a second, so crossing the whole range of 50
    // takes at least 2.5 seconds.
    if (AcceptStep(change * ChangeRate, BrightnessInterval)) SetBrightness(before + StepOf(change));
    else if (!needsToUpdate) return;
    ShowChange(label, before, Brightness(), needsToUpdate);
}

void SavingAndLoading::ChangeVolume(float change, TextLabel& label, bool needsToUpdate) {
    // Louder means less damping, hence the minus. The stored damping follows the input on each
    // call, while the number and the bus wait for `AcceptStep`. From 0.5, a change of 0.2 takes
    // off 0.07 and leaves 0.43, shown as 57.
    const float extraDamping = change * -ChangeRate;
    const float damping = Math::Clamp01(VolumeDamp() + extraDamping);
    if (std::abs(damping - VolumeDamp()) > 0.00001f) SetVolumeDamp(damping);

    const int before = Volume;
    if (!AcceptStep(extraDamping, VolumeInterval) && !needsToUpdate) return;
    UpdateVolume();
    ShowChange(label, before, Volume, needsToUpdate);
}

bool SavingAndLoading::ChangeVibration(float change) {
    const bool on = change > 0;
    if (std::abs(change) <= MenuInput::Threshold || SecondsSinceStep() < VibrationInterval) return false;
    // The direction picks the state and does not toggle it, so input held to one side switches
    // once and then stops here.
    if (on == VibrationEnabled()) return false;
    SetVibrationEnabled(on);
    return true;
}

void SavingAndLoading::GameLoad() {
    if (HasSaveGame()) return LoadHub();
    Log::Info("New Game");
    Scenes::Load(BuildIndex::Intro);
}

void SavingAndLoading::LoadHub() {
    // The concert is loaded directly. Other levels lead to the hub of their world, and a level
    // outside the range loads nothing.
    const int level = SavedLevel();
    if (level == BuildIndex::Concert) return Scenes::Load(BuildIndex::Concert);
    if (level < BuildIndex::FirstLevel || level > BuildIndex::Concert) return;

    // Each world runs up to the first level of the next: a level one below `SecondWorld` gives hub
    // 0, and `SecondWorld` itself gives hub 1.
    const int world = level < BuildIndex::SecondWorld ? 0 : level < BuildIndex::ThirdWorld ? 1 : 2;
    Log::Info("Loading Hub {}", world);
    Scenes::Load(At(BuildIndex::WorldHubs, world));
}

void SavingAndLoading::LoadScene() { Scenes::Load(SavedLevel()); }

void SavingAndLoading::BackToMenu() { Audio::GetBus().StopAllEvents(SoundStop::FadeOut); }
