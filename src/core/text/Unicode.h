#pragma once

#include <string>
#include <string_view>

/// Texts are UTF-8. Nothing here depends on the locale.
namespace VelmoraCore::Text {

/// Takes the first character off `text`, which must not be empty. A byte that is not UTF-8 reads as U+FFFD.
char32_t TakeCharacter(std::string_view& text);
void AppendCharacter(std::string& text, char32_t character);

bool IsLetter(char32_t character);
bool IsDigit(char32_t character);
bool IsWhiteSpace(char32_t character);

/// Empty, or nothing but white space.
bool IsBlank(std::string_view text);
int CharacterCount(std::string_view text);
/// Characters beyond U+FFFF count twice.
int Utf16Length(std::string_view text);

std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace VelmoraCore::Text
