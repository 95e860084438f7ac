/*
 * Reaches items of the debug menu by path, sends them events and reads back their names and values
 * as text. `Send` goes straight to an item, while `Navigate` goes through the open branch as a
 * player's keys would.
 */
#include "support/MenuFixture.h"

using namespace Kestrom;
using namespace Kestrom::Menu;

std::shared_ptr<DMItem> MenuTest::Item(std::string_view path) {
    const auto branch = DM::Root()->Get(DMItem::GetPathDirectory(path));
    if (!branch) return nullptr;
    // The name must match in full, and the first item that bears it wins.
    const auto found = std::ranges::find(branch->GetItems(), DMItem::GetPathName(path), &DMItem::Name);
    return found == branch->GetItems().end() ? nullptr : *found;
}

MenuTest::Texts MenuTest::Names(const DMBranch& branch) {
    Texts names;
    for (const auto& item : branch.GetItems()) names.push_back(item->Name());
    return names;
}

MenuTest::Texts MenuTest::Names(std::string_view path) {
    const auto branch = DM::Root()->Get(path);
    // The text makes a failed comparison say what is wrong, where an empty list would look like an
    // empty branch.
    return branch ? Names(*branch) : Texts{"no such branch"};
}

std::string MenuTest::Shown(std::string_view path) {
    const auto item = Item(path);
    if (!item) throw engine::ArgumentError("the menu has no " + std::string(path));
    // The repaint comes before the value is read, so that the item can bring it up to date.
    item->SendEvent(EventArgs::Repaint);
    return item->Value();
}

std::string MenuTest::Send(std::string_view path, EventKey key, bool shift) {
    // A missing item is passed over here, since `Shown` throws for it.
    if (const auto item = Item(path)) item->SendEvent({.Tag = EventTag::Input, .Key = key, .IsShift = shift});
    return Shown(path);
}

void MenuTest::Navigate(std::initializer_list<EventKey> keys) {
    // The branch is looked up anew for each key, as the key before may have opened or left one.
    for (const EventKey key : keys) DM::Container()->CurrentBranch().SendEvent({EventTag::Input, key});
}

MenuTest::Texts MenuTest::Notices() {
    Texts texts;
    for (const auto& notice : Notifications::DN::LiveNotices()) texts.push_back(notice->Text);
    return texts;
}
