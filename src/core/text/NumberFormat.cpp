#include "core/text/NumberFormat.h"

#include <fmt/core.h>
#include <langinfo.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <limits>

#include "core/text/Strings.h"

namespace VelmoraCore::Text {
namespace {

constexpr int FloatDigits = 7;
constexpr int DoubleDigits = 15;

/// Asked without `setlocale`, which would change how every library in the process reads numbers.
NumberFormat FromEnvironment() {
    NumberFormat format;
    const locale_t locale = newlocale(LC_NUMERIC_MASK, "", nullptr);
    if (!locale) return format;
    format.decimalSeparator = nl_langinfo_l(RADIXCHAR, locale);
    const std::string_view group = nl_langinfo_l(THOUSEP, locale);
    if (!group.empty() || format.decimalSeparator == format.groupSeparator) format.groupSeparator = group;
    freelocale(locale);
    return format;
}

NumberFormat& CurrentFormat() {
    static NumberFormat format = FromEnvironment();
    return format;
}

std::string General(double value, int digits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return value == 0 ? "0" : fmt::format("{:.{}G}", value, digits);
}

template <class T> std::optional<T> ParseDigits(std::string_view text) {
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

template <class T> std::optional<T> ParseReal(std::string_view text, std::string_view decimalSeparator) {
    using Limits = std::numeric_limits<T>;
    if (text == "NaN") return Limits::quiet_NaN();
    if (text == "Infinity") return Limits::infinity();
    if (text == "-Infinity") return -Limits::infinity();
    if (decimalSeparator != "." && text.find('.') != std::string_view::npos) return std::nullopt;

    // Read wide, so that a number too small for `T` becomes zero instead of an error.
    const auto wide = ParseDigits<double>(ReplaceAll(text, decimalSeparator, "."));
    if (!wide || !std::isfinite(static_cast<T>(*wide))) return std::nullopt;
    return static_cast<T>(*wide);
}

}  // namespace

const NumberFormat& NumberFormat::Invariant() {
    static const NumberFormat format;
    return format;
}

const NumberFormat& NumberFormat::Current() { return CurrentFormat(); }
void NumberFormat::SetCurrent(NumberFormat format) { CurrentFormat() = std::move(format); }

std::string NumberFormat::Format(float value) const { return Localize(General(value, FloatDigits)); }
std::string NumberFormat::Format(double value) const { return Localize(General(value, DoubleDigits)); }

template <class T> std::optional<T> NumberFormat::Parse(std::string_view text) const {
    if constexpr (std::is_integral_v<T>) return ParseDigits<T>(Trim(text));
    else return ParseReal<T>(Trim(text), decimalSeparator);
}

template std::optional<int> NumberFormat::Parse(std::string_view) const;
template std::optional<std::int64_t> NumberFormat::Parse(std::string_view) const;
template std::optional<float> NumberFormat::Parse(std::string_view) const;
template std::optional<double> NumberFormat::Parse(std::string_view) const;

std::string NumberFormat::Localize(std::string_view invariant) const {
    std::string text;
    for (const char c : invariant) {
        if (c == '.') text += decimalSeparator;
        else if (c == ',') text += groupSeparator;
        else text += c;
    }
    return text;
}

}  // namespace VelmoraCore::Text
