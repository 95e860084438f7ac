#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VelmoraCore::Text {

/// A compiled pattern with named groups, over UTF-8. Classes such as \w and \s are meant in the Unicode sense.
class Regex {
public:
    enum class Options { None, IgnoreCase };

    struct Match {
        std::size_t begin = 0, end = 0;                          ///< In bytes.
        std::map<std::string, std::string, std::less<>> groups;  ///< The named groups that took part.

        bool Has(std::string_view group) const { return groups.contains(group); }
        /// Empty if the group took no part.
        std::string operator[](std::string_view group) const;
    };

    /// Throws `ArgumentError` for a faulty pattern.
    explicit Regex(std::string_view pattern, Options options = Options::None);

    bool IsMatch(std::string_view text) const { return Find(text).has_value(); }
    /// The first match at or after the byte `start`.
    std::optional<Match> Find(std::string_view text, std::size_t start = 0) const;
    std::vector<Match> FindAll(std::string_view text) const;

private:
    std::shared_ptr<void> code;
};

}  // namespace VelmoraCore::Text
