/*
 * Builds the one table that ties each `KeyCode` to an SDL scancode and a name, and describes the
 * enum from that same table, so the two cannot drift apart. Irregular keys are written out,
 * unbroken runs are generated, and a final sort puts them all in order.
 */
#include "engine/input/KeyTable.h"

#include <algorithm>

#include "engine/types/Type.h"

namespace engine {
namespace {

std::vector<KeyInfo> ListKeys() {
    using enum KeyCode;
    std::vector<KeyInfo> keys = {
        {None, SDL_SCANCODE_UNKNOWN, "None"},
        {Backspace, SDL_SCANCODE_BACKSPACE, "Backspace"},
        {Tab, SDL_SCANCODE_TAB, "Tab"},
        {Return, SDL_SCANCODE_RETURN, "Return"},
        {Escape, SDL_SCANCODE_ESCAPE, "Escape"},
        {Space, SDL_SCANCODE_SPACE, "Space"},
        {Alpha0, SDL_SCANCODE_0, "Alpha0"},
        {Delete, SDL_SCANCODE_DELETE, "Delete"},
        {KeypadEnter, SDL_SCANCODE_KP_ENTER, "KeypadEnter"},
        {UpArrow, SDL_SCANCODE_UP, "UpArrow"},
        {DownArrow, SDL_SCANCODE_DOWN, "DownArrow"},
        {RightArrow, SDL_SCANCODE_RIGHT, "RightArrow"},
        {LeftArrow, SDL_SCANCODE_LEFT, "LeftArrow"},
        {LeftShift, SDL_SCANCODE_LSHIFT, "LeftShift"},
        {RightShift, SDL_SCANCODE_RSHIFT, "RightShift"},
        {LeftControl, SDL_SCANCODE_LCTRL, "LeftControl"},
        {RightControl, SDL_SCANCODE_RCTRL, "RightControl"},
        {LeftAlt, SDL_SCANCODE_LALT, "LeftAlt"},
        {RightAlt, SDL_SCANCODE_RALT, "RightAlt"},
    };
    // Code and scancode move in step, so a run fits only where both enums count up without a gap.
    // From `A`, i = 2 gives `C`, SDL_SCANCODE_C and "C".
    const auto addRun = [&](KeyCode first, KeyCode last, int scancode, auto nameAt) {
        for (int i = 0, code = static_cast<int>(first); code <= static_cast<int>(last); ++i, ++code) {
            keys.push_back({static_cast<KeyCode>(code), static_cast<SDL_Scancode>(scancode + i), nameAt(i)});
        }
    };
    // Starts at 1 because SDL puts the scancode of 0 behind that of 9; `Alpha0` is therefore in
    // the list above.
    addRun(Alpha1, Alpha9, SDL_SCANCODE_1, [](int i) { return "Alpha" + std::to_string(i + 1); });
    addRun(A, Z, SDL_SCANCODE_A, [](int i) { return std::string(1, static_cast<char>('A' + i)); });
    addRun(F1, F12, SDL_SCANCODE_F1, [](int i) { return "F" + std::to_string(i + 1); });
    // The runs were appended behind keys with higher codes, such as `RightAlt`.
    std::ranges::sort(keys, {}, &KeyInfo::code);
    return keys;
}

}  // namespace

const std::vector<KeyInfo>& KeyTable() {
    static const std::vector<KeyInfo> keys = ListKeys();
    return keys;
}

void Describe(TypeBuilder<KeyCode>& type) {
    for (const KeyInfo& key : KeyTable()) type.Values({{key.name, key.code}});
}

}  // namespace engine
