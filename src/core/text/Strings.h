#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace VelmoraCore::Text {

/// Without the ASCII white space at either end.
std::string_view Trim(std::string_view text);

// These three drop empty pieces.
std::vector<std::string> Split(std::string_view text, std::string_view separator);
std::vector<std::string> SplitAtAny(std::string_view text, std::string_view separators);
/// Accepts LF, CR and CRLF.
inline std::vector<std::string> NonEmptyLines(std::string_view text) { return SplitAtAny(text, "\r\n"); }

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

}  // namespace VelmoraCore::Text
