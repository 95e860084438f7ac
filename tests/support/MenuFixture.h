#pragma once

#include "devtools/menu/DM.h"
#include "devtools/notices/DN.h"
#include "support/Fixtures.h"

/// The game, with ways to reach into its debug menu.
class MenuTest : public GameTest {
protected:
    using EventKey = Kestrom::Menu::EventKey;
    using Texts = std::vector<std::string>;

    /// Null if nothing is at that path.
    static std::shared_ptr<Kestrom::Menu::DMItem> Item(std::string_view path);
    /// The names in a branch, in order.
    static Texts Names(const Kestrom::Menu::DMBranch& branch);
    static Texts Names(std::string_view path);
    /// The value that the item would show now.
    static std::string Shown(std::string_view path);
    /// Hands a key straight to an item, and returns what that shows afterwards.
    static std::string Send(std::string_view path, EventKey key = EventKey::Right, bool shift = false);
    /// Hands keys to whichever branch is open.
    static void Navigate(std::initializer_list<EventKey> keys);
    static Texts Notices();
};
