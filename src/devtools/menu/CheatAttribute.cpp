/*
 * Settles the menu path of an entry when it is made: the given one, even if empty, or one under
 * "Misc" built by splitting the member's name into words.
 */
#include "devtools/menu/CheatAttribute.h"

namespace Kestrom {
namespace {

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsLetter(char c) { return IsUpper(c) || IsLower(c); }

// `at` must be above 0. In a run of capitals, one followed by a small letter opens a word, so
// "UIScale" is split before the S.
bool StartsWord(std::string_view text, std::size_t at) {
    const char before = text[at - 1], here = text[at];
    if (!IsUpper(here)) return IsLetter(before) && !IsLetter(here);
    return !IsUpper(before) || (at + 1 < text.size() && IsLower(text[at + 1]));
}

}  // namespace

CheatAttribute::CheatAttribute(std::optional<std::string> menuPath, bool closesMenu, std::string_view memberName)
    : path(menuPath ? std::move(*menuPath) : "Misc/" + NicifyVariableName(memberName)), closeOnExecute(closesMenu) {}

std::string CheatAttribute::NicifyVariableName(std::string_view v) {
    std::string words;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (i > 0 && StartsWord(v, i)) words += ' ';
        words += v[i];
    }
    return words;
}

}  // namespace Kestrom
