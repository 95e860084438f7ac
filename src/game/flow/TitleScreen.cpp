/*
 * Runs the title menu as a set of pages, one per `TitleState`, each with its own handler that
 * reads the current step of input. `SetState` shows a page's entries and resets the selection, and
 * `UpdateSelection` colours the selected row and restarts the input delay. Touch buttons reach the
 * same actions through `TouchControls`, without passing through the handlers. The language page is
 * built at the start from copies of the `Language` entry, and the position in that list links the
 * entries, the map of codes and the selection.
 */
#include "game/flow/TitleScreen.h"

#include <charconv>

#include "core/text/Unicode.h"
#include "engine/assets/Scenes.h"
#include "engine/locale/Localization.h"
#include "engine/locale/LocalizedText.h"
#include "engine/ui/Controls.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Ui.h"
#include "game/flow/MenuSounds.h"
#include "game/flow/SavingAndLoading.h"

using namespace engine;
namespace Text = VelmoraCore::Text;

namespace {

// Numbers the rows of the options page from the top. The order must match the groups that
// `UpdateSelection` hands to `Highlight`, since both go by `selection`.
enum OptionsRow { BackRow, VolumeRow, BrightnessRow, VibrationRow, LanguageRow, ControlsRow };

/// A wait that outlasts the scene.
constexpr float Locked = -10000;

constexpr float LanguageFontSize = 30;
constexpr float LanguageSettleTime = 0.5f;
// In the units of the menu's canvas.
constexpr float LanguageRowHeight = 6, LanguageColumnGap = 3, LanguageInset = 6;

std::string LabelOf(const Locale& locale) {
    // Upper case on both sides lets a code such as "zh-Hans" match however it is capitalised.
    // Other locales show their own name for themselves.
    const std::string code = Text::ToUpper(locale.code);
    if (code == "ZH-HANS") return "简体中文";
    if (code == "ZH-HANT") return "繁體中文";
    return Text::ToUpper(locale.nativeName);
}

/// A language entry's name begins with its number, and its button is its child.
int TouchedLanguage() {
    const std::string& name = Ui::Selected()->GetTransform().Parent()->Name();
    int index = -1;
    // Reads at most two characters, enough for indices up to 99. In "3 ABC" parsing stops at the
    // space and gives 3; a name without a leading number leaves -1.
    std::from_chars(name.data(), name.data() + std::min<std::size_t>(name.size(), 2), index);
    return index;
}

}  // namespace

void TitleScreen::Describe(TypeBuilder<TitleScreen>& type) {
    type.Base<ListMenu>();
    type.Field("levelChange", &TitleScreen::levelChange);
    type.Field("controller", &TitleScreen::controller);
    type.Field("aButton", &TitleScreen::aButton);
    type.Field("bButton", &TitleScreen::bButton);
    type.Field("state", &TitleScreen::state).Transient();
    type.Method("SetState", &TitleScreen::SetState);
    type.Method("TouchControls", &TitleScreen::TouchControls);
}

void Describe(TypeBuilder<TitleScreen::TitleState>& type) {
    using enum TitleScreen::TitleState;
    type.Values({{"PressA", PressA},
                 {"NoSave", NoSave},
                 {"HasSave", HasSave},
                 {"WannaRestart", WannaRestart},
                 {"Options", Options},
                 {"LanguageSelect", LanguageSelect}});
}

void TitleScreen::OnStart() {
    SetUpEntries(Volume, Amount);
    SetState(TitleState::PressA);
    BuildLanguageList();
}

void TitleScreen::OnFrame() {
    // Counts up from the last `UpdateSelection`; `CanInteract` needs it to pass `InputDelay`.
    time += Time::Delta();
    if (!TakeStep(langugeBlock)) return;

    // The debug menu can make or reset a saved game while this menu shows.
    if ((state == TitleState::NoSave || state == TitleState::HasSave) && state != MainState()) SetState(MainState());

    switch (state) {
        case TitleState::PressA:
            if (step.select) Enter(MainState());
            return;
        case TitleState::NoSave: return RunNoSave();
        case TitleState::HasSave: return RunHasSave();
        case TitleState::WannaRestart: return RunWannaRestart();
        case TitleState::Options: return RunOptions();
        case TitleState::LanguageSelect: return RunLanguageSelect();
    }
}

void TitleScreen::RunNoSave() {
    // The tests run in order and the first that holds ends the frame. A select in the same frame
    // as a move is therefore not applied to the new row, and nothing more runs once `EscapeTo` has
    // changed the page.
    if (SelectionChange(0, 1, false) || EscapeTo(TitleState::PressA) || !step.select) return;
    if (selection == 0) StartNewGame();
    else Enter(TitleState::Options);
}

void TitleScreen::RunHasSave() {
    if (SelectionChange(0, 2, false) || EscapeTo(TitleState::PressA) || !step.select) return;
    if (selection == 0) StartPlay();
    else Enter(selection == 1 ? TitleState::WannaRestart : TitleState::Options);
}

void TitleScreen::RunWannaRestart() {
    if (SelectionChange(0, 1, true) || EscapeTo(TitleState::HasSave) || !step.select) return;
    // Row 0 is `Yes`, which keeps the save, and `SetState` opens the page on it. Erasing progress
    // takes a deliberate move to the second row.
    if (selection == 0) GoBack(TitleState::HasSave);
    else StartNewGame();
}

void TitleScreen::RunOptions() {
    if (SelectionChange(BackRow, ControlsRow, false) || EscapeTo(MainState())) return;

    // These three rows take sideways input and need no select. Vibration answers to both, so its
    // row appears again below.
    if (selection == VolumeRow) AdjustVolume(Volume);
    else if (selection == BrightnessRow) AdjustBrightness(Amount);
    else if (selection == VibrationRow) AdjustVibration();

    if (!step.select) return;
    if (selection == BackRow) GoBack(MainState());
    else if (selection == VibrationRow) InvertVibration();
    else if (selection == LanguageRow) Enter(TitleState::LanguageSelect);
    else if (selection == ControlsRow) ToggleController();
}

void TitleScreen::RunLanguageSelect() {
    if (LanguageSelectionChange() || EscapeTo(TitleState::Options)) return;
    if (step.select) ChooseLanguage(selection);
}

void TitleScreen::TouchControls(int b) {
    // The scene's buttons pass plain numbers, so the order of `TouchButton` has to stay in step
    // with them. A number without a case does nothing.
    switch (static_cast<TouchButton>(b)) {
        case TouchButton::Press: return Enter(MainState());
        case TouchButton::NewGame:
        case TouchButton::Restart: return StartNewGame();
        case TouchButton::Continue: return StartPlay();
        case TouchButton::Options: return Enter(TitleState::Options);
        case TouchButton::KeepSave: return GoBack(TitleState::HasSave);
        case TouchButton::Back: return GoBack(MainState());
        case TouchButton::LanguageList: return Enter(TitleState::LanguageSelect);
        case TouchButton::Language: return ChooseLanguage(TouchedLanguage());
        case TouchButton::Controller: return ToggleController();
        case TouchButton::Concert: MenuSounds::Choice(true); return Scenes::Load("035-CONCERT");
    }
}

void TitleScreen::SetState(TitleState newState) {
    state = newState;
    // Reset before the switch, so that the language page can replace it with the row of the
    // current language. If that code is not in the map, the first row stays selected.
    selection = 0;
    switch (state) {
        case TitleState::PressA: ShowOnly({Press}); break;
        case TitleState::NoSave: ShowOnly({NewGame, Options}); break;
        case TitleState::HasSave: ShowOnly({ResumeEntry(), NewGame, Options}); break;
        case TitleState::WannaRestart: ShowOnly({Sure, Yes, No}); break;
        case TitleState::Options: ShowOnly({Back, Sound, Brightness, VibrationOn, Language}); break;
        case TitleState::LanguageSelect:
            ShowOnly({});
            if (const auto found = languageMap.find(SavingAndLoading::Language()); found != languageMap.end()) {
                selection = found->second;
            }
            break;
    }
    for (const Ref<TextLabel>& entry : languages) entry->Owner().SetActive(state == TitleState::LanguageSelect);
    // Comes last because it colours by the final selection.
    UpdateSelection();
}

void TitleScreen::UpdateSelection() {
    switch (state) {
        case TitleState::PressA: break;
        case TitleState::NoSave: Highlight({{NewGame}, {Options}}); break;
        case TitleState::HasSave: Highlight({{ResumeEntry()}, {NewGame}, {Options}}); break;
        case TitleState::WannaRestart: Highlight({{Yes}, {No}}); break;
        case TitleState::Options:
            // Each inner group is one row, so a caption and its value light up together: row 1 is
            // `Sound` with `Volume`.
            Highlight({{Back},
                       {Sound, Volume},
                       {Brightness, Amount},
                       {VibrationOn, VibrationOff},
                       {Language},
                       {ShowControls}});
            break;
        case TitleState::LanguageSelect:
            for (int i = 0; i < languageCount; ++i) At(languages, i)->color = i == selection ? color : dimcolor;
            break;
    }
    // Each move and each change of page starts the input delay afresh.
    time = 0;
}

TitleScreen::TitleState TitleScreen::MainState() {
    return SavingAndLoading::HasSaveGame() ? TitleState::HasSave : TitleState::NoSave;
}

// Once the credits have been watched, `Concert` takes the place of `Continue`. Showing and
// highlighting both ask here, so row 0 is the same entry in each.
int TitleScreen::ResumeEntry() { return SavingAndLoading::WatchedCredits() ? Concert : Continue; }

void TitleScreen::Enter(TitleState next) {
    MenuSounds::Choice(true);
    SetState(next);
}

void TitleScreen::GoBack(TitleState previous) {
    MenuSounds::Choice(false);
    SetState(previous);
}

bool TitleScreen::EscapeTo(TitleState previous) {
    if (!step.back) return false;
    GoBack(previous);
    return true;
}

void TitleScreen::StartPlay() {
    // Counting up from -10000 seconds keeps `CanInteract` false while the next scene loads.
    time = Locked;
    MenuSounds::Choice(true);
    levelChange->SetActive(true);
}

void TitleScreen::StartNewGame() {
    // Must come before `levelChange` is switched on: the level is then already -1, and `GameLoad`
    // would open the intro and not a hub.
    SavingAndLoading::ResetSave();
    StartPlay();
}

void TitleScreen::ToggleController() {
    // The first picture decides for all three, so they cannot drift apart.
    const bool show = !controller->IsActiveSelf();
    for (const Ref<SceneObject>& picture : {controller, aButton, bButton}) picture->SetActive(show);
}

void TitleScreen::BuildLanguageList() {
    const std::span<const Locale> locales = Localization::AvailableLocales();
    languageCount = CountOf(locales);
    // Rounded up, so the first column holds the odd one: 7 languages give 4 rows, split 4 and 3.
    // With no languages it is 0, and the loops that divide by it do not run.
    languageHalf = (languageCount + 1) / 2;

    float widest = 0;
    for (int i = 0; i < languageCount; ++i) {
        languageMap[At(locales, i).code] = i;
        const TextLabel& entry = AddLanguageEntry(i, LabelOf(At(locales, i)));
        // Only the first column is measured, as its width decides where the second begins.
        if (i < languageHalf) widest = Math::Max(widest, entry.PreferredSize().x);
    }

    const float width = widest * At(options, Language)->GetTransform().LocalScale().x;
    for (int i = 0; i < languageCount; ++i) {
        const auto column = static_cast<float>(i / languageHalf);
        // Rows are placed upwards from the bottom. With 4 rows, index 5 is in column 1, row 1,
        // with 2 rows below it, which puts it at a height of 2 * 6 - 6 = 6.
        const auto rowsBelow = static_cast<float>(languageHalf - 1 - i % languageHalf);
        At(languages, i)
            ->GetComponent<RectTransform>()
            ->Translate({(width + LanguageColumnGap - LanguageInset) * column - LanguageInset,
                         rowsBelow * LanguageRowHeight - LanguageInset});
    }
}

TextLabel& TitleScreen::AddLanguageEntry(int index, const std::string& label) {
    const SceneObject& original = *At(options, Language);
    SceneObject& entry = Instantiate(original, original.GetTransform().Parent());
    // The leading number is what `TouchedLanguage` reads back, so it must stay first and be
    // followed by a non-digit.
    entry.SetName(std::to_string(index) + " " + label);
    DestroyImmediately(entry.GetComponent<LocalizedText>());

    Button& button = *entry.GetComponentInChildren<Button>(true);
    // Drops any click action assigned in the copy before adding the entry's own. One action serves
    // every language, because the index comes from the name.
    button.onClick = {};
    button.AddListener([menu = Ref(*this)] { menu->TouchControls(static_cast<int>(TouchButton::Language)); });

    TextLabel& text = *languages.emplace_back(entry.GetComponent<TextLabel>());
    text.text = label;
    text.fontSize = LanguageFontSize;
    text.autoSize = false;
    return text;
}

// An index is column * `languageHalf` + row. With 7 languages, down from 3 gives row 4 and so
// index 4, while right from 3 gives 7, clamped to the last index, 6. An empty list leaves early,
// before the division by zero rows.
bool TitleScreen::LanguageSelectionChange() {
    if (languageCount == 0) return false;
    const int column = Math::ClampInt(selection / languageHalf + step.right, 0, 1);
    // One row too far leads from the foot of the first column to the head of the second.
    const int row = Math::ClampInt(selection % languageHalf + step.down, 0, languageHalf);
    return MoveSelection(Math::ClampInt(column * languageHalf + row, 0, languageCount - 1));
}

void TitleScreen::ChooseLanguage(int index) {
    MenuSounds::Choice(true);
    SavingAndLoading::SetLanguage(At(Localization::AvailableLocales(), index).code);
    StartRoutine(LanguageWait());
}

// Holds the menu's input for half a second after the choice, then opens the options. The block is
// lifted before `SetState`, whose reset of `time` still makes the keys wait for the usual delay.
Routine TitleScreen::LanguageWait() {
    langugeBlock = true;
    co_await Seconds{LanguageSettleTime};
    langugeBlock = false;
    SetState(TitleState::Options);
}
