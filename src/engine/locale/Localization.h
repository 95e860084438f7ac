#pragma once

#include <span>
#include <string>
#include <string_view>

namespace engine {

struct Locale {
    std::string code;        ///< "de", "zh-Hans".
    std::string nativeName;  ///< "Deutsch".
};

/// The locales and string tables that data/locales/locales.json lists, read at first use.
/// The first locale is selected at the start, and stands in wherever another lacks a text.
namespace Localization {

std::span<const Locale> AvailableLocales();
const Locale& Selected();
/// False, changing nothing, if no locale has that code.
bool Select(std::string_view code);

/// The text in the selected locale. An unknown key is logged as an error, once, and stands for itself.
const std::string& Translate(std::string_view key);

}  // namespace Localization
}  // namespace engine
