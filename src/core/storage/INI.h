#pragma once

#include <iosfwd>
#include <optional>

#include "core/storage/OrderedTable.h"
#include "core/text/Regex.h"

namespace VelmoraCore::Persistence {

/// Sections of name = value entries. What it cannot accept it logs as an error and skips.
///
/// The parser is narrower than the writer: a section's name is letters and digits, an entry's name is letters
/// alone, and a value cannot open with punctuation and is cut at the first '#' or ';'.
class INI {
public:
    static constexpr std::string_view VALID_IDENTIFIER_REGEX = R"(^\w+$)";
    /// The section before the first header.
    static constexpr std::string_view GLOBAL_KEY = "";

    /// The value must be one line, and not empty.
    bool SetKey(std::string_view name, std::string_view value, std::string_view section = GLOBAL_KEY);
    bool HasKey(std::string_view name, std::string_view section = GLOBAL_KEY) const;
    bool TryGetValue(std::string_view name, std::string& value) const { return TryGetValue(name, GLOBAL_KEY, value); }
    bool TryGetValue(std::string_view name, std::string_view section, std::string& value) const;
    std::optional<std::string> Get(std::string_view name, std::string_view section = GLOBAL_KEY) const;
    std::string Get(std::string_view name, std::string_view section, std::string_view defaultValue) const;
    /// True if it was there. An emptied section stays.
    bool Delete(std::string_view name, std::string_view section = GLOBAL_KEY);
    /// The names in the global section.
    std::vector<std::string> GetKeys() const;

    /// Adds to what it already holds.
    void ParseINI(std::string_view text);
    void ParseINI(std::istream& reader);

    std::string ToINIString() const;
    void Write(std::ostream& writer) const;

private:
    bool IsValidIdentifier(std::string_view identifier) const { return validIdentifier.IsMatch(identifier); }

    Text::Regex validIdentifier{VALID_IDENTIFIER_REGEX};
    OrderedTable<OrderedTable<std::string>> sectionMap;
};

}  // namespace VelmoraCore::Persistence
