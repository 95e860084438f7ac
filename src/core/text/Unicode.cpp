#include "core/text/Unicode.h"

#include <utf8proc.h>

namespace VelmoraCore::Text {
namespace {

constexpr char32_t ReplacementCharacter = 0xFFFD;
constexpr char32_t NextLine = 0x85;

utf8proc_category_t CategoryOf(char32_t character) {
    return utf8proc_category(static_cast<utf8proc_int32_t>(character));
}

char32_t TakeMapped(std::string_view& text, utf8proc_int32_t (*map)(utf8proc_int32_t)) {
    return static_cast<char32_t>(map(static_cast<utf8proc_int32_t>(TakeCharacter(text))));
}

std::string Mapped(std::string_view text, utf8proc_int32_t (*map)(utf8proc_int32_t)) {
    std::string result;
    while (!text.empty()) AppendCharacter(result, TakeMapped(text, map));
    return result;
}

}  // namespace

char32_t TakeCharacter(std::string_view& text) {
    utf8proc_int32_t character = 0;
    const auto size =
        utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()), std::ssize(text), &character);
    text.remove_prefix(size > 0 ? static_cast<std::size_t>(size) : 1);
    return size > 0 ? static_cast<char32_t>(character) : ReplacementCharacter;
}

void AppendCharacter(std::string& text, char32_t character) {
    utf8proc_uint8_t bytes[4];
    text.append(bytes, bytes + utf8proc_encode_char(static_cast<utf8proc_int32_t>(character), bytes));
}

bool IsLetter(char32_t character) {
    const auto category = CategoryOf(character);
    return category >= UTF8PROC_CATEGORY_LU && category <= UTF8PROC_CATEGORY_LO;
}

bool IsDigit(char32_t character) { return CategoryOf(character) == UTF8PROC_CATEGORY_ND; }

bool IsWhiteSpace(char32_t character) {
    if ((character >= '\t' && character <= '\r') || character == NextLine) return true;
    const auto category = CategoryOf(character);
    return category >= UTF8PROC_CATEGORY_ZS && category <= UTF8PROC_CATEGORY_ZP;
}

bool IsBlank(std::string_view text) {
    while (!text.empty()) {
        if (!IsWhiteSpace(TakeCharacter(text))) return false;
    }
    return true;
}

int CharacterCount(std::string_view text) {
    int count = 0;
    for (; !text.empty(); ++count) TakeCharacter(text);
    return count;
}

int Utf16Length(std::string_view text) {
    int length = 0;
    while (!text.empty()) length += TakeCharacter(text) > 0xFFFF ? 2 : 1;
    return length;
}

std::string ToUpper(std::string_view text) { return Mapped(text, utf8proc_toupper); }
std::string ToLower(std::string_view text) { return Mapped(text, utf8proc_tolower); }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    while (!a.empty() && !b.empty()) {
        if (TakeMapped(a, utf8proc_toupper) != TakeMapped(b, utf8proc_toupper)) return false;
    }
    return a.empty() && b.empty();
}

}  // namespace VelmoraCore::Text
