/*
 * Runs the in-level menu with its main page and its question about leaving. OnFrame advances the
 * clock, handles Start, and while paused passes one step at a time to the page that state names.
 * Page changes go through SetState, which shows the entries, puts the selection back to 0 and
 * recolours. Paused and PausingIsBlocked are static, shared with code outside the menu.
 */
#include "game/flow/PauseMenu.h"

#include "engine/assets/Scenes.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "game/flow/BuildIndex.h"
#include "game/flow/MenuInput.h"
#include "game/flow/MenuSounds.h"
#include "game/flow/SavingAndLoading.h"
#include "game/input/TouchControls.h"

using namespace engine;

namespace {

// Values of selection, not indices into options. Their order must match the rows that
// UpdateSelection gives to Highlight, as must that of Answer.
enum MainRow { VolumeRow, BrightnessRow, ControllerRow, VibrationRow, LeaveRow };
enum Answer { Stay, Leave };

}  // namespace

void PauseMenu::Describe(TypeBuilder<PauseMenu>& type) {
    type.Base<ListMenu>();
    type.Field("controller", &PauseMenu::controller);
    type.Field("state", &PauseMenu::state).Transient();
    type.Field("hideController", &PauseMenu::hideController).Transient().Private();
    type.Field("Paused", &Paused).Transient();
    type.Field("PausingIsBlocked", &PausingIsBlocked).Transient();
    type.Property("CanInteract", &PauseMenu::CanInteract);
    type.Method("BlockPausing", &BlockPausing);
    type.Method("Pause", &PauseMenu::Pause);
    type.Method("TouchButtons", &PauseMenu::TouchButtons);
    type.Method("SetState", &PauseMenu::SetState);
    type.Method("ToggleController", &PauseMenu::ToggleController).Private();
}

void Describe(TypeBuilder<PauseMenu::MenuState>& type) {
    type.Values({{"Main", PauseMenu::MenuState::Main}, {"Question", PauseMenu::MenuState::Question}});
}

bool PauseMenu::SceneHasMenu(int buildIndex) {
    return buildIndex != BuildIndex::Title && buildIndex != BuildIndex::Credits;
}

void PauseMenu::OnStart() {
    touchControls = SceneObject::FindComponent<Mobile::TouchControls>();
    panel = GetTransform().Child(0).GetComponent<Canvas>();
    panel->SetEnabled(false);
    SetUpEntries(Volume, Amount);
    controller->SetActive(false);
    hideController = Scenes::ActiveIndex() != BuildIndex::AllControlsTaught &&
                     SavingAndLoading::SavedLevel() < BuildIndex::AllControlsTaught;
}

void PauseMenu::OnFrame() {
    time += Time::Delta();
    // CanInteract needs time above InputDelay, so Start is ignored for 0.2 s after a change,
    // whether it would open or close the menu.
    if (CanInteract() && SceneHasMenu(Scenes::ActiveIndex()) && MenuInput::StartDown()) {
        MenuSounds::MenuSetActive(!Paused);
        Pause(!Paused);
    }
    if (!Paused) return;
    // A block that comes during a pause closes the menu. TakeStep gets the same flag, so no entry
    // acts while the pause is ending.
    if (PausingIsBlocked) Pause(false);
    MenuUpdate();
}

void PauseMenu::OnLateFrame() {
    // Looks again each frame until there is a main camera, then places the canvas 0.5 beyond its
    // near plane, where it is not clipped.
    if (cam || !(cam = Camera::Main())) return;
    panel->camera = cam;
    panel->planeDistance = cam->nearClip + 0.5f;
}

// Static flags outlive the component; left set, they would carry the pause or the block into the
// next scene.
void PauseMenu::OnDestroy() { Paused = PausingIsBlocked = false; }

void PauseMenu::Pause(bool newValue) { StartRoutine(OpenOrClose(newValue)); }

Routine PauseMenu::OpenOrClose(bool open) {
    time = 0;
    // Drops presses kept from before, which would otherwise act on the freshly opened page.
    ForgetPresses();
    panel->SetEnabled(open);
    if (open) {
        Paused = true;
        if (touchControls) touchControls->HideOverlay();
        SetState(MenuState::Main);
    } else {
        co_await NextFrame();
        Paused = false;
    }
}

void PauseMenu::TouchButtons(int b) {
    switch (b) {
        case 0: return AskToLeave();
        case 1: return ReturnToTitle();
        case 2:
            SetState(MenuState::Main);
            panel->SetEnabled(false);
            return MenuSounds::Choice(false);
        default: return;
    }
}

void PauseMenu::SetState(MenuState newState) {
    state = newState;
    if (state == MenuState::Main) {
        ShowOnly({Sound, Brightness, VibrationOn, BackToMenu, TouchOverlay});
    } else {
        // Relies on the order of Entry: AreYouSure, Yes and No come last, so the question shows 9
        // to 11 and hides 0 to 8.
        for (int entry = 0; entry < CountOf(options); ++entry) Show(entry, entry >= AreYouSure);
    }
    selection = 0;
    UpdateSelection();
}

void PauseMenu::UpdateSelection() {
    if (state == MenuState::Main) {
        Highlight({{Sound, Volume}, {Brightness, Amount}, {Controlls}, {VibrationOn, VibrationOff}, {BackToMenu}});
        Show(VibrationOn);
        Show(VibrationOff, false);
        // Any move on the main page passes here, so leaving the controller row also closes its
        // picture.
        showingController = false;
        controller->SetActive(false);
    } else {
        Highlight({{Yes}, {No}});
    }
    time = 0;
}

int PauseMenu::Landing(int next, bool horizontal) const {
    // Mirrors the selection across the hidden row 2: going down from 1 lands on 4 - 1 = 3, and
    // going up from 3 lands on 4 - 3 = 1.
    return !horizontal && hideController && next == ControllerRow ? 2 * ControllerRow - selection : next;
}

void PauseMenu::MenuUpdate() {
    if (!TakeStep(PausingIsBlocked)) return;
    if (state == MenuState::Main) RunMain();
    else RunQuestion();
}

void PauseMenu::RunMain() {
    // A move uses up the step. No Select is lost by this, since a kept press carries either a
    // direction or Select.
    if (SelectionChange(VolumeRow, LeaveRow, false)) return;

    if (selection == VolumeRow) AdjustVolume(Volume);
    else if (selection == BrightnessRow) AdjustBrightness(Amount);
    else if (selection == VibrationRow) AdjustVibration();

    if (!step.select) return;
    if (selection == ControllerRow) ToggleController();
    else if (selection == VibrationRow) InvertVibration();
    else if (selection == LeaveRow) AskToLeave();
}

void PauseMenu::RunQuestion() {
    if (SelectionChange(Stay, Leave, true) || !step.select) return;
    if (selection == Leave) return ReturnToTitle();
    SetState(MenuState::Main);
    MenuSounds::Choice(false);
}

void PauseMenu::AskToLeave() {
    SetState(MenuState::Question);
    MenuSounds::Choice(true);
}

void PauseMenu::ToggleController() {
    showingController = !showingController;
    controller->SetActive(showingController);
    MenuSounds::Choice(showingController);
}

void PauseMenu::ReturnToTitle() {
    Log::Info("Back To Menu");
    MenuSounds::Choice(true);
    panel->SetEnabled(false);
    Paused = false;
    // Keeps the menu from reacting while the title loads: TakeStep refuses until time is above 0,
    // and Start until it passes 0.2, which is 1.2 s from here.
    time = -1;
    SavingAndLoading::BackToMenu();
    Scenes::Load(BuildIndex::Title);
}
