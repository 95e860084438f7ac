#pragma once

#include "core/text/DateTime.h"

namespace VelmoraCore::Utility {

/// A date that is kept as text. Text that is no date reads as the zero date.
struct SerializableDateTime {
    static constexpr std::string_view TIME_FORMAT = "s";

    std::string value;

    SerializableDateTime() = default;
    SerializableDateTime(Text::DateTime date) { SetDate(date); }

    static void Describe(engine::TypeBuilder<SerializableDateTime>& type);

    Text::DateTime Date() const { return Text::DateTime::TryParse(value).value_or(Text::DateTime()); }
    void SetDate(Text::DateTime date) { value = date.ToString(TIME_FORMAT); }
    operator Text::DateTime() const { return Date(); }

    std::string ToString() const { return Date().ToString(); }
    std::string ToString(std::string_view format) const { return Date().ToString(format); }
};

}  // namespace VelmoraCore::Utility
