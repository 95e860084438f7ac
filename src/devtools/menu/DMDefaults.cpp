/*
 * Supplies the keyboard input, the text renderer and the notice that the menu uses unless it is
 * given others. Repaint measures the columns first and then builds the whole menu as one string
 * with colour tags; DrawGui merely shows that string, so what is on screen is as old as the last
 * repaint. Padding lines the columns up, which assumes a font whose characters are equally wide.
 */
#include "devtools/menu/DMDefaults.h"

#include <algorithm>
#include <span>

#include "core/extensions/ColorExt.h"
#include "core/text/Unicode.h"
#include "devtools/menu/DMSettings.h"
#include "devtools/notices/DN.h"
#include "engine/input/Input.h"

using namespace engine;
using namespace VelmoraCore::Text;

namespace Kestrom::Menu {
namespace {

using KeyBinding = std::pair<KeyCode, EventKey>;
// Order matters, as the first held key wins: W together with D moves up.
constexpr KeyBinding ShownKeys[] = {{KeyCode::W, EventKey::Up},   {KeyCode::S, EventKey::Down},
                                    {KeyCode::A, EventKey::Left}, {KeyCode::D, EventKey::Right},
                                    {KeyCode::E, EventKey::Back}, {KeyCode::R, EventKey::Reset}};
// Up, Down and Back are absent, so these keys cannot move a selection that nobody sees.
constexpr KeyBinding HiddenKeys[] = {
    {KeyCode::A, EventKey::Left}, {KeyCode::D, EventKey::Right}, {KeyCode::R, EventKey::Reset}};

constexpr std::string_view ColumnGap = "  ";
// Room for the DirectoryPostfix setting, which CalculateLengths does not measure; change the two
// together.
constexpr int BranchMarkWidth = 3;
constexpr Color HotkeyColor = Color32{0xFF, 0xEB, 0x04}.ToColor();
constexpr float DisabledBrightness = 0.5f, UnselectedBrightness = 0.75f;
constexpr Vector2 MenuCorner{20, 20};

EventKey FirstHeld(std::span<const KeyBinding> bindings) {
    for (const auto& [key, meaning] : bindings) {
        // Asks whether the key is held, not whether it was just pressed, so it is reported frame
        // after frame and the container can time the repeats.
        if (Input::GetKey(key)) return meaning;
    }
    return EventKey::None;
}

std::string Colored(std::string content, std::optional<Color> color) {
    return color ? "<color=" + colorExt::ToHex(*color) + ">" + content + "</color>" : content;
}

bool IsBranch(const DMItem& item) { return dynamic_cast<const DMBranch*>(&item) != nullptr; }

/// A gap in the orders parts two groups.
bool StartsGroup(std::int64_t previousOrder, std::int64_t order) {
    // Orders 1 and 2 stay together, while 1 and 3 are parted by a rule. A negative previous order,
    // such as the -1 that stands before the first line, parts nothing. In 64 bits the difference
    // cannot overflow, even with the highest int that the Back line uses.
    return previousOrder >= 0 && std::abs(order - previousOrder) >= 2;
}

std::string WithHotkeyMarked(std::string name, KeyCode hotkey) {
    const std::string key = ToUpper(VelmoraCore::Reflection::ValueText(Value::Of(hotkey)));
    // The last capital is preferred, in keeping with GuessHotkey, which tries the last word first:
    // in "Wind Speed" the S at 5 is marked. Only if there is no capital does the loop take the
    // first match in either case, such as the w of "wind".
    std::size_t at = name.rfind(key);
    for (std::size_t i = 0; at == name.npos && i < name.size(); ++i) {
        if (EqualsIgnoringCase(std::string_view(name).substr(i, key.size()), key)) at = i;
    }
    return at == name.npos ? name : name.replace(at, 1, Colored(name.substr(at, 1), HotkeyColor));
}

std::string ShownName(const DMBranch& branch, const DMItem& item) {
    const DMSettings& settings = *DM::Settings();
    const std::string name = IsBranch(item) ? item.Name() + settings.Text.DirectoryPostfix : item.Name();
    const KeyCode hotkey = settings.UseHotkeys ? branch.GetHotkey(item) : KeyCode::None;
    return hotkey == KeyCode::None ? name : WithHotkeyMarked(name, hotkey);
}

}  // namespace

EventKey DMDefaultInput::GetKey(bool isVisible, bool& shift) {
    // Stays false for the toggle and for the hidden keys: there left Shift is part of the key
    // combination and does not modify the key.
    shift = false;
    const bool leftShift = Input::GetKey(KeyCode::LeftShift);
    // Tested before visibility, so it works in both states, and on the press alone, so that
    // holding Q does not toggle again.
    if (leftShift && Input::GetKeyDown(KeyCode::Q)) return EventKey::ToggleMenu;
    if (!isVisible) return leftShift ? FirstHeld(HiddenKeys) : EventKey::None;
    shift = leftShift || Input::GetKey(KeyCode::RightShift);
    return FirstHeld(ShownKeys);
}

// The skin is taken once, whereas colours and prefixes are read from the settings at each use, so
// later changes to those take effect.
DMDefaultRender::DMDefaultRender() : skin(DM::Settings()->Skin) {}

void DMDefaultRender::Repaint(DMBranch& branch, const DMItems& items) {
    const std::string& prefix = DM::Settings()->Text.UnselectedPrefix;
    const Lengths lengths = CalculateLengths(branch, items, CountOf(ColumnGap));
    std::string rule = "\n";
    // The lines begin with a prefix that the full length leaves out, so it is added here.
    for (int i = lengths.full + CharacterCount(prefix); i > 0; --i) rule += "─";

    text.clear();
    AppendColumn(prefix, branch.NameColor(), branch.Name(), -lengths.full);
    text += rule;
    int previousOrder = -1;
    for (const auto& item : items) {
        if (StartsGroup(std::exchange(previousOrder, item->Order()), item->Order())) text += rule;
        AppendLine(branch, *item, lengths);
    }
}

DMDefaultRender::Lengths DMDefaultRender::CalculateLengths(const DMBranch& branch, const DMItems& items, int spacing) {
    Lengths longest;
    for (const auto& item : items) {
        longest.name = std::max(longest.name, CharacterCount(item->Name()) + (IsBranch(*item) ? BranchMarkWidth : 0));
        longest.value = std::max(longest.value, CharacterCount(item->Value()));
        longest.description = std::max(longest.description, CharacterCount(item->Description()));
    }
    // The spacing counts twice, for the gaps before the value and the description. With a name of
    // 8, a value of 4, a description of 10 and gaps of 2 the line takes 8 + 4 + 4 + 10 = 26; a
    // longer title widens it.
    longest.full =
        std::max(CharacterCount(branch.Name()), longest.name + 2 * spacing + longest.value + longest.description);
    return longest;
}

void DMDefaultRender::AppendLine(DMBranch& branch, const DMItem& item, const Lengths& lengths) {
    const TextScheme& scheme = DM::Settings()->Text;
    const bool isSelected = branch.Current().get() == &item;
    // Disabled goes before selected, so a selected item that is disabled is dimmed to 0.5 and
    // recognised by its prefix alone.
    const float brightness = !item.IsEnabled() ? DisabledBrightness : isSelected ? 1 : UnselectedBrightness;
    text += '\n';
    AppendColumn(isSelected ? scheme.SelectedPrefix : scheme.UnselectedPrefix, item.NameColor() * brightness,
                 ShownName(branch, item), -lengths.name);
    AppendColumn(ColumnGap, item.ValueColor() * brightness, item.Value(), lengths.value);
    AppendColumn(ColumnGap, item.DescriptionColor() * brightness, item.Description(), -lengths.description);
}

void DMDefaultRender::AppendColumn(std::string_view prefix, Color color, std::string_view content, int width) {
    std::string padded(content);
    // For "0.5", a width of 6 puts three spaces in front and -6 puts them behind; longer content
    // is never cut. Characters are counted, not bytes, and before the tags are added, so these
    // take up no width.
    padded.insert(width > 0 ? 0 : padded.size(), std::max(std::abs(width) - CharacterCount(content), 0), ' ');
    text += prefix;
    text += Colored(std::move(padded), color);
}

void DMDefaultRender::DrawGui(bool isVisible) {
    if (!isVisible) return;
    Gui::SetSkin(skin);
    Gui::SetBackgroundColor(DM::Settings()->Colors.Background);
    Gui::Panel(MenuCorner, text);
}

void DMDefaultNotice::Notify(DMItem& item, std::optional<Color> nameColor, std::optional<Color> valueColor) {
    std::string notice = Colored(item.Name(), nameColor);
    // Without this check an item that has no value would get a trailing space.
    if (!item.Value().empty()) notice += " " + Colored(item.Value(), valueColor);
    // The item has to be owned by a shared pointer already, otherwise shared_from_this throws.
    Notifications::DN::Notify(item.shared_from_this(), std::move(notice), kDefaultDuration);
}

}  // namespace Kestrom::Menu
