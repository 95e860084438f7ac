/*
 * Keeps a sorted list of items with one selected, and routes the events that the container sends
 * to the open branch. Up and Down move the selection, while Left, Right and Reset go on to the
 * selected item; a hotkey selects its item first and then acts as Right. Changes to the list only
 * mark the branch for repainting: the container asks CanRepaint, paints, and then calls
 * CompleteRepaint to settle the request.
 */
#include "devtools/menu/DMBranch.h"

#include <algorithm>

#include "core/text/Strings.h"
#include "core/text/Unicode.h"
#include "devtools/menu/DMContainer.h"

using namespace engine;
using namespace VelmoraCore;

namespace Kestrom::Menu {

DMBranch::DMBranch(DMBranch* parent, std::string_view path, std::string description, int order)
    : DMItem(parent, path, "", std::move(description), order) {}

std::shared_ptr<DMItem> DMBranch::Current() {
    if (items.empty()) return nullptr;
    // The selection is an index, so it can point past the end once items are removed; it then
    // falls back to the first.
    if (selected >= CountOf(items)) selected = 0;
    return items[selected];
}

std::shared_ptr<DMBranch> DMBranch::Get(std::string_view path, bool create) {
    auto branch = std::static_pointer_cast<DMBranch>(shared_from_this());
    if (path.empty()) return branch;
    // For "Weather/Wind" the first round takes characters 0 to 6 and continues at 8, the second
    // takes "Wind" and sets from to 13, past the length of 12, which ends the loop. A null child
    // ends it early.
    for (std::size_t from = 0; branch && from <= path.size();) {
        const std::size_t end = std::min(path.find('/', from), path.size());
        branch = branch->Child(path.substr(from, end - from), create);
        from = end + 1;
    }
    return branch;
}

std::shared_ptr<DMBranch> DMBranch::Child(std::string_view name, bool create) {
    const auto found = std::ranges::find(items, name, &DMItem::Name);
    // An item of that name that is no branch gives null even with create set, so no second item of
    // the same name is made.
    if (found != items.end()) return std::dynamic_pointer_cast<DMBranch>(*found);
    return create ? Make<DMBranch>(this, name) : nullptr;
}

void DMBranch::Insert(std::shared_ptr<DMItem> item) {
    if (!item) throw ArgumentError("item");
    // Done before the push, which moves item away. The map holds weak pointers, so a hotkey does
    // not keep a removed item alive.
    if (const KeyCode key = GuessHotkey(item->Name()); key != KeyCode::None) hotkeys[key] = item;
    items.push_back(std::move(item));
    Resort();
}

void DMBranch::Remove(const DMItem& item) {
    std::erase_if(items, [removed = &item](const auto& listed) { return listed.get() == removed; });
    RequestRepaint();
}

void DMBranch::Clear() {
    selected = 0;
    items.clear();
    RequestRepaint();
}

void DMBranch::Resort() {
    // Items equal in both order and name keep their places, as the sort is stable.
    std::ranges::stable_sort(items, [](const auto& a, const auto& b) {
        return a->Order() != b->Order() ? a->Order() < b->Order() : a->Name() < b->Name();
    });
    RequestRepaint();
}

KeyCode DMBranch::GetHotkey(const DMItem& item) const {
    for (const auto& [key, holder] : hotkeys) {
        // The pointer of a destroyed item locks to null, which never equals the address of a
        // living one.
        if (holder.lock().get() == &item) return key;
    }
    return KeyCode::None;
}

/// Tries the initials, last word first, and then every character.
KeyCode DMBranch::GuessHotkey(std::string_view name) {
    // For "Wind Speed" S is tried first and then W; if both are taken, the search goes through the
    // name from its start.
    std::vector<std::string> words = Text::Split(name, " ");
    std::ranges::reverse(words);
    for (std::string_view word : words) {
        if (const auto key = FreeKeyOf(Text::TakeCharacter(word))) return *key;
    }
    while (!name.empty()) {
        if (const auto key = FreeKeyOf(Text::TakeCharacter(name))) return *key;
    }
    return KeyCode::None;
}

std::optional<KeyCode> DMBranch::FreeKeyOf(char32_t character) {
    // Only characters that name a key are remembered. The text is put in upper case because
    // TryParse matches case: 'w' becomes "W" and so KeyCode::W.
    if (!keyOfCharacter.contains(character)) {
        std::string text;
        Text::AppendCharacter(text, character);
        engine::Value key;
        if (!EnumUtils::TryParse(TypeOf<KeyCode>(), Text::ToUpper(text), key)) return std::nullopt;
        keyOfCharacter[character] = key.Get<KeyCode>();
    }
    const KeyCode key = keyOfCharacter[character];
    return hotkeys.contains(key) ? std::nullopt : std::optional(key);
}

void DMBranch::OnEvent(EventArgs event) {
    switch (event.Tag) {
        case EventTag::OpenBranch: return OnOpen.Invoke(*this);
        case EventTag::CloseBranch: return OnClose.Invoke(*this);
        case EventTag::Input: return OnKey(event);
        case EventTag::Hotkey: return OnHotkey(event.Hotkey);
        default: return;
    }
}

void DMBranch::OnKey(EventArgs event) {
    switch (event.Key) {
        case EventKey::Up: return MoveSelection(-1);
        case EventKey::Down: return MoveSelection(1);
        case EventKey::Left:
        case EventKey::Right:
        case EventKey::Reset: return PassToSelection(event);
        case EventKey::Back:
            if (IsMenuShown()) Container()->Back();
            return;
        // ToggleMenu ends up here too; the container has already acted on it before sending the
        // event.
        default: return;
    }
}

void DMBranch::OnHotkey(KeyCode key) {
    const auto holder = hotkeys.find(key);
    if (holder == hotkeys.end()) return;
    // If the item is gone, the lock gives null, and Insert lets no null into the list, so nothing
    // is found.
    const auto listed = std::ranges::find(items, holder->second.lock());
    if (listed == items.end()) return;
    selected = static_cast<int>(listed - items.begin());
    RequestRepaint();
    PassToSelection({EventTag::Input, EventKey::Right});
}

void DMBranch::MoveSelection(int step) {
    // Adding the count keeps the sum from going negative: with three items, Up from 0 gives (0 - 1
    // + 3) % 3 = 2. Current() both rules out an empty list, and so a division by zero, and brings
    // a stale index back into range.
    if (Current()) selected = (selected + step + CountOf(items)) % CountOf(items);
    RequestRepaint();
}

void DMBranch::PassToSelection(EventArgs event) {
    const auto item = Current();
    // A branch is not sent the key itself, since its OnKey would hand it on to its own selected
    // item.
    if (const auto branch = std::dynamic_pointer_cast<DMBranch>(item)) Navigate(event, branch);
    else if (item) item->SendEvent(event);
}

void DMBranch::SetAutoRepaint(float seconds) {
    autoRepaintPeriod = seconds;
    // Zero is already past once the clock runs, so the first repaint is due at once; Never is a
    // time that the clock does not reach.
    nextAutoRepaint = seconds > 0 ? 0 : Never;
}

void DMBranch::RequestRepaint(float duration) {
    repaintUntil = Time::UnscaledNow() + duration;
    RequestRepaint();
}

bool DMBranch::CanRepaint() const {
    const float now = Time::UnscaledNow();
    return needsRepaint || repaintUntil > now || now > nextAutoRepaint;
}

void DMBranch::CompleteRepaint() {
    // Counted from this repaint and not from when it was due, so a long hidden spell is not
    // followed by a burst. With a period of 0.5, a repaint at 10.2 makes the next one due after
    // 10.7.
    if (autoRepaintPeriod > 0) nextAutoRepaint = Time::UnscaledNow() + autoRepaintPeriod;
    needsRepaint = repaintUntil > Time::UnscaledNow();  // One more after a fade, to show how it ends.
}

std::string DMBranch::ToString() const { return "Branch: " + Name() + ", Desc: " + Description(); }

}  // namespace Kestrom::Menu
