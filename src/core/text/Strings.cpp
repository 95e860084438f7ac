#include "core/text/Strings.h"

#include <algorithm>

namespace VelmoraCore::Text {
namespace {

template <class Find> std::vector<std::string> Pieces(std::string_view text, std::size_t separatorSize, Find find) {
    std::vector<std::string> pieces;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(find(start), text.size());
        if (end > start) pieces.emplace_back(text.substr(start, end - start));
        start = end + separatorSize;
    }
    return pieces;
}

}  // namespace

std::string_view Trim(std::string_view text) {
    constexpr std::string_view Blanks = " \t\n\v\f\r";
    text.remove_prefix(std::min(text.find_first_not_of(Blanks), text.size()));
    return text.substr(0, text.find_last_not_of(Blanks) + 1);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    if (separator.empty()) return SplitAtAny(text, {});
    return Pieces(text, separator.size(), [&](std::size_t start) { return text.find(separator, start); });
}

std::vector<std::string> SplitAtAny(std::string_view text, std::string_view separators) {
    return Pieces(text, 1, [&](std::size_t start) { return text.find_first_of(separators, start); });
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    for (std::size_t at; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

}  // namespace VelmoraCore::Text
