/*
 * Carries one menu event by value: the tag gives its kind, and the other fields hold details that
 * keep neutral defaults when an event has none.
 */
#pragma once

#include "engine/input/KeyCode.h"

namespace Kestrom::Menu {

enum class EventTag { None = 0, OpenBranch = 1, CloseBranch = 2, Repaint = 3, Input = 4, Hotkey = 5 };

enum class EventKey { None = 0, ToggleMenu = 1, Up = 2, Down = 3, Left = 4, Right = 5, Back = 6, Reset = 7 };

/// What the container tells a branch, and a branch its items.
struct EventArgs {
    EventTag Tag = EventTag::None;
    EventKey Key = EventKey::None;
    engine::KeyCode Hotkey = engine::KeyCode::None;
    bool IsShift = false;

    static const EventArgs OpenBranch, CloseBranch, Repaint;

    // A key counts only under the Input tag, so the same key under another tag does not match.
    bool IsKey(EventKey key) const { return Tag == EventTag::Input && Key == key; }
};

// Defined out here because a constexpr object needs a complete type, which EventArgs is not inside
// its own braces.
inline constexpr EventArgs EventArgs::OpenBranch{EventTag::OpenBranch}, EventArgs::CloseBranch{EventTag::CloseBranch},
    EventArgs::Repaint{EventTag::Repaint};

}  // namespace Kestrom::Menu
