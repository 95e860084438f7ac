/*
 * Writes numbers by a short format string. LayoutOf turns the format into digit counts, the number
 * is written with a plain point and padded with zeros, and the culture is applied last.
 */
#include "devtools/menu/NumberText.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

using VelmoraCore::Text::NumberFormat;

namespace Kestrom::Menu {
namespace {

constexpr int MostDigits = 99;

struct Layout {
    int wholeDigits = 1, decimals = 0;
};

// "00.0" gives two whole digits and one decimal, "F2" gives one and two, and "D3" gives three and
// none. Empty means that the format is not understood.
std::optional<Layout> LayoutOf(std::string_view format) {
    if (format.empty()) return std::nullopt;
    if (format.find_first_not_of("0.") == format.npos) {
        // Without a point the whole length counts as whole digits, and the substring after them is
        // empty.
        const std::size_t point = std::min(format.find('.'), format.size());
        return Layout{static_cast<int>(point), static_cast<int>(std::ranges::count(format.substr(point), '0'))};
    }
    const auto count = NumberFormat::Invariant().Parse<int>(format.substr(1));
    if (!count || *count < 0 || *count > MostDigits) return std::nullopt;
    if (format[0] == 'F') return Layout{.decimals = *count};
    return format[0] == 'D' ? std::optional(Layout{.wholeDigits = *count}) : std::nullopt;
}

std::string WithLeadingZeros(std::string number, int wholeDigits) {
    const std::size_t start = number.starts_with('-') ? 1 : 0;
    // Counts digits up to the point, without the minus: "-5" at three whole digits has one, so two
    // zeros go in after the sign, giving "-005".
    const int present = static_cast<int>(std::min(number.find('.'), number.size()) - start);
    return number.insert(start, std::max(wholeDigits - present, 0), '0');
}

}  // namespace

std::string NumberText(float value, std::string_view format, const NumberFormat& culture) {
    const auto layout = LayoutOf(format);
    if (!layout || !std::isfinite(value)) return culture.Format(value);
    const double scale = std::pow(10.0, layout->decimals);
    // Halves round away from zero. With one decimal, -0.04 scales to -0.4 and rounds to minus
    // zero, which would print as "-0.0" without the sum.
    const double rounded = std::round(value * scale) / scale + 0.0;  // The sum turns minus zero into zero.
    // Localizing must stay outermost, since the padding looks for '.' as the decimal point.
    return culture.Localize(WithLeadingZeros(fmt::format("{:.{}f}", rounded, layout->decimals), layout->wholeDigits));
}

std::string IntegerText(std::string digits, std::string_view format, const NumberFormat& culture) {
    const Layout layout = LayoutOf(format).value_or(Layout{});
    // An integer has no fraction to round, so its decimals are zeros: 7 as "00.0" becomes "7.0",
    // then "07.0".
    if (layout.decimals > 0) digits += '.' + std::string(layout.decimals, '0');
    return culture.Localize(WithLeadingZeros(std::move(digits), layout.wholeDigits));
}

}  // namespace Kestrom::Menu
