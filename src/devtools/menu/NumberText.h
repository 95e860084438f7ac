#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include "core/text/NumberFormat.h"

namespace Kestrom::Menu {

// A format is "F2" for two decimals, "D3" for at least three digits, or zeros that show both: "00.0".
// Any other writes the number plainly.
std::string NumberText(float value, std::string_view format, const VelmoraCore::Text::NumberFormat& culture);

/// Lays out a number that is already written as an optional minus and digits.
std::string IntegerText(std::string digits, std::string_view format, const VelmoraCore::Text::NumberFormat& culture);

std::string NumberText(std::integral auto value, std::string_view format,
                       const VelmoraCore::Text::NumberFormat& culture) {
    return IntegerText(std::to_string(value), format, culture);
}

}  // namespace Kestrom::Menu
