#include "core/text/Regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <fmt/core.h>
#include <pcre2.h>

#include "core/text/Unicode.h"
#include "engine/types/Errors.h"

namespace VelmoraCore::Text {
namespace {

PCRE2_SPTR Bytes(std::string_view text) { return reinterpret_cast<PCRE2_SPTR>(text.empty() ? "" : text.data()); }

std::string ErrorText(int error) {
    PCRE2_UCHAR message[256] = {};
    pcre2_get_error_message(error, message, sizeof message);
    return reinterpret_cast<const char*>(message);
}

template <class T> T Info(const pcre2_code* code, std::uint32_t what) {
    T value{};
    pcre2_pattern_info(code, what, &value);
    return value;
}

/// Each entry of the name table is a group's number in two bytes, the high one first, and then its name.
void CollectGroups(const pcre2_code* code, const PCRE2_SIZE* offsets, std::string_view text, Regex::Match& match) {
    const auto count = Info<std::uint32_t>(code, PCRE2_INFO_NAMECOUNT);
    const auto entrySize = Info<std::uint32_t>(code, PCRE2_INFO_NAMEENTRYSIZE);
    PCRE2_SPTR entry = Info<PCRE2_SPTR>(code, PCRE2_INFO_NAMETABLE);
    for (std::uint32_t i = 0; i < count; ++i, entry += entrySize) {
        const PCRE2_SIZE* range = offsets + 2 * (entry[0] << 8 | entry[1]);
        if (range[0] == PCRE2_UNSET) continue;
        match.groups.emplace(reinterpret_cast<const char*>(entry + 2), text.substr(range[0], range[1] - range[0]));
    }
}

}  // namespace

std::string Regex::Match::operator[](std::string_view group) const {
    const auto found = groups.find(group);
    return found == groups.end() ? "" : found->second;
}

Regex::Regex(std::string_view pattern, Options options) {
    std::uint32_t flags = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF;
    if (options == Options::IgnoreCase) flags |= PCRE2_CASELESS;

    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* compiled = pcre2_compile(Bytes(pattern), pattern.size(), flags, &error, &offset, nullptr);
    if (!compiled) throw engine::ArgumentError(fmt::format("{} at {} in \"{}\"", ErrorText(error), offset, pattern));
    code.reset(compiled, pcre2_code_free);
}

std::optional<Regex::Match> Regex::Find(std::string_view text, std::size_t start) const {
    const auto* compiled = static_cast<const pcre2_code*>(code.get());
    const std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data(
        pcre2_match_data_create_from_pattern(compiled, nullptr), pcre2_match_data_free);

    const int result = pcre2_match(compiled, Bytes(text), text.size(), start, 0, data.get(), nullptr);
    if (result == PCRE2_ERROR_NOMATCH) return std::nullopt;
    if (result < 0) throw engine::Error("Could not match a pattern: " + ErrorText(result));

    const PCRE2_SIZE* offsets = pcre2_get_ovector_pointer(data.get());
    Match match{offsets[0], offsets[1]};
    CollectGroups(compiled, offsets, text, match);
    return match;
}

std::vector<Regex::Match> Regex::FindAll(std::string_view text) const {
    std::vector<Match> matches;
    std::string_view rest = text;
    while (auto match = Find(text, text.size() - rest.size())) {
        const bool isEmpty = match->begin == match->end;
        rest = text.substr(match->end);
        matches.push_back(std::move(*match));
        if (!isEmpty) continue;
        if (rest.empty()) break;
        TakeCharacter(rest);
    }
    return matches;
}

}  // namespace VelmoraCore::Text
