#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace VelmoraCore::Text {

/// How one culture writes numbers.
struct NumberFormat {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";

    /// For whatever is stored.
    static const NumberFormat& Invariant();
    /// For what is shown: that of LC_ALL, LC_NUMERIC or LANG, until it is set to another.
    static const NumberFormat& Current();
    static void SetCurrent(NumberFormat format);

    /// Seven significant digits of a float and fifteen of a double, without trailing zeros: "0.57", "1E-05".
    /// What is not finite reads "NaN", "Infinity" or "-Infinity".
    std::string Format(float value) const;
    std::string Format(double value) const;

    /// Takes white space round the number and a sign; for a real also a fraction and an exponent. Takes no group
    /// separators. None if the text is no number or does not fit. For int, std::int64_t, float and double.
    template <class T> std::optional<T> Parse(std::string_view text) const;

    /// Turns a number that was written in the invariant culture into this one's.
    std::string Localize(std::string_view invariant) const;
};

}  // namespace VelmoraCore::Text
