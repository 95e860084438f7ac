/*
 * Turns input into single steps and moves a selection by them, leaving layout and colouring to the
 * deriving menu. TakeStep fills step, SelectionChange reads it, and MoveSelection calls the menu's
 * own UpdateSelection. SetUpEntries must come before anything that uses Label, since it fills the
 * label list. This code only reads time; the deriving menu advances and resets it.
 */
#include "game/flow/ListMenu.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "game/flow/MenuInput.h"
#include "game/flow/MenuSounds.h"
#include "game/flow/SavingAndLoading.h"

using namespace engine;

void ListMenu::Describe(TypeBuilder<ListMenu>& type) {
    type.Field("options", &ListMenu::options);
    type.Field("selection", &ListMenu::selection).Transient();
    type.Field("color", &ListMenu::color).Transient();
    type.Field("dimcolor", &ListMenu::dimcolor).Transient();
    type.Method("UpdateSelection", &ListMenu::UpdateSelection);
}

bool ListMenu::SelectionChange(int min, int max, bool horizontal) {
    const int move = horizontal ? step.right : step.down;
    // Landing comes after the clamp and its result is not clamped again, so an override must
    // itself stay within the range.
    return MoveSelection(Landing(Math::ClampInt(selection + move, min, max), horizontal));
}

bool ListMenu::TakeStep(bool blocked) {
    // Presses are gathered before the blocked check, so one made during a block or in the frame of
    // a change still waits its turn. Each gets its own Step, so two in one frame act one after the
    // other.
    if (const int right = MenuInput::PressedRight()) Keep({.right = right});
    if (const int down = MenuInput::PressedDown()) Keep({.down = down});
    if (MenuInput::SelectDown()) Keep({.select = true});
    if (Input::GetKeyDown(KeyCode::Escape)) Keep({.back = true});
    if (blocked || time <= 0) return false;

    if (!waiting.empty()) {
        step = waiting.front();
        waiting.erase(waiting.begin());
        return true;
    }
    step = {.right = MenuInput::StepRight(), .down = MenuInput::StepDown()};
    // Only held directions wait: 0.05 s after a change a new press has already acted above, while
    // a held one needs more than 0.2 s.
    return time > InputDelay;
}

void ListMenu::Keep(Step press) {
    if (waiting.size() < MostWaiting) waiting.push_back(press);
}

bool ListMenu::MoveSelection(int next) {
    if (next == selection) return false;
    selection = next;
    UpdateSelection();
    MenuSounds::NavigationSound();
    return true;
}

void ListMenu::SetUpEntries(int volumeEntry, int brightnessEntry) {
    waiting.reserve(MostWaiting);
    for (const Ref<SceneObject>& entry : options) tmps.push_back(entry->GetComponent<TextLabel>());
    // Needs the labels collected by the loop above.
    color = dimcolor = Label(0).color;
    SavingAndLoading::ChangeVolume(0, Label(volumeEntry), true);
    SavingAndLoading::ChangeBrightness(0, Label(brightnessEntry), true);
}

TextLabel& ListMenu::Label(int entry) const { return *At(tmps, entry); }

void ListMenu::Show(int entry, bool shown) const { At(options, entry)->SetActive(shown); }

void ListMenu::ShowOnly(std::initializer_list<int> entries) const {
    for (int entry = 0; entry < CountOf(options); ++entry) Show(entry, std::ranges::count(entries, entry) > 0);
}

void ListMenu::Highlight(std::initializer_list<std::initializer_list<int>> rows) const {
    int row = 0;
    for (const auto& entries : rows) {
        // With selection 1, the entries of the second row get color and those of the other rows
        // dimcolor. Entries in no row keep what they have.
        for (const int entry : entries) Label(entry).color = row == selection ? color : dimcolor;
        ++row;
    }
}

void ListMenu::AdjustVolume(int labelEntry) const {
    SavingAndLoading::ChangeVolume(MenuInput::Horizontal() * Time::Delta(), Label(labelEntry), false);
}

void ListMenu::AdjustBrightness(int labelEntry) const {
    SavingAndLoading::ChangeBrightness(MenuInput::Horizontal() * Time::Delta(), Label(labelEntry), false);
}

void ListMenu::AdjustVibration() {
    // UpdateSelection restarts the wait, so a held direction does not act again on the next frame.
    if (SavingAndLoading::ChangeVibration(MenuInput::Horizontal())) UpdateSelection();
}

void ListMenu::InvertVibration() {
    SavingAndLoading::SetVibrationEnabled(!SavingAndLoading::VibrationEnabled());
    UpdateSelection();
}
