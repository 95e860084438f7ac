#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/types/Object.h"

namespace VelmoraCore::Text {

/// A text is not the number or date it should be, or is too large a one.
struct FormatError : engine::Error {
    using Error::Error;
};

/// A moment in the years 1 to 9999, to the second. It has no time zone; a text that names one is read into UTC.
struct DateTime {
    std::int64_t seconds = 0;  ///< Since the first day of year 1, which is the zero date.

    static DateTime FromUnixTime(std::int64_t unixSeconds);
    /// Reads "2031-03-09T14:05:00", "03/09/2031 14:05:00", and the layouts of git and of mail:
    /// "Sun Mar 9 14:05:00 2031 +0100", "Sun, 9 Mar 2031 14:05:00 +0100".
    static std::optional<DateTime> TryParse(std::string_view text);
    /// Throws `FormatError`.
    static DateTime Parse(std::string_view text);
    /// In data it is a text.
    static void Describe(engine::TypeBuilder<DateTime>& type);

    /// `format` is "s" for the sortable form, or a pattern in which yyyy, MM, dd, HH, mm and ss are replaced.
    std::string ToString(std::string_view format = "MM/dd/yyyy HH:mm:ss") const;

    auto operator<=>(const DateTime&) const = default;
};

}  // namespace VelmoraCore::Text
