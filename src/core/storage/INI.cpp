#include "core/storage/INI.h"

#include <sstream>

#include "core/text/Strings.h"
#include "core/text/Unicode.h"
#include "engine/platform/Log.h"

namespace VelmoraCore::Persistence {
namespace {

using Section = OrderedTable<std::string>;

enum class ParseState {
    Search,
    SearchSection,
    ParseSection,
    SearchSectionEnd,
    SectionEnd,
    ParseName,
    SearchEquals,
    SearchValue,
    ParseValue,
};

enum class LineType { Whitespace, Key, Section, Error };

/// None if the character may not stand there.
std::optional<ParseState> NextState(ParseState state, char32_t c) {
    using enum ParseState;
    if (state == ParseValue) return ParseValue;
    if (Text::IsWhiteSpace(c))
        return state == ParseSection ? SearchSectionEnd : state == ParseName ? SearchEquals : state;

    const bool isLetter = Text::IsLetter(c), isLetterOrDigit = isLetter || Text::IsDigit(c);
    if (c == '[' && state == Search) return SearchSection;
    if (isLetterOrDigit && (state == SearchSection || state == ParseSection)) return ParseSection;
    if (c == ']' && (state == ParseSection || state == SearchSectionEnd)) return SectionEnd;
    if (isLetter && (state == Search || state == ParseName)) return ParseName;
    if (c == '=' && (state == ParseName || state == SearchEquals)) return SearchValue;
    if (isLetterOrDigit && state == SearchValue) return ParseValue;
    return std::nullopt;
}

LineType TryParseLine(std::string_view line, std::string& name, std::string& value, std::string& section) {
    ParseState state = ParseState::Search;
    for (line = line.substr(0, line.find_first_of("#;")); !line.empty();) {
        const char32_t character = Text::TakeCharacter(line);
        const auto next = NextState(state, character);
        if (!next) return LineType::Error;
        state = *next;
        if (state == ParseState::ParseSection) Text::AppendCharacter(section, character);
        if (state == ParseState::ParseName) Text::AppendCharacter(name, character);
        if (state == ParseState::ParseValue) Text::AppendCharacter(value, character);
    }
    switch (state) {
        case ParseState::Search: return LineType::Whitespace;
        case ParseState::SectionEnd: return LineType::Section;
        case ParseState::ParseValue: return LineType::Key;
        default: return LineType::Error;
    }
}

bool IsValidValue(std::string_view value) { return !value.empty() && value.find('\n') == std::string_view::npos; }

template <class... A> void LogError(fmt::format_string<A...> format, A&&... arguments) {
    engine::Log::Error("[INI] {0}", fmt::format(format, std::forward<A>(arguments)...));
}

void WriteKey(std::string_view name, std::string_view value, std::ostream& writer) {
    writer << fmt::format("{0} = {1}", name, value) << '\n';
}

void WriteKeys(std::ostream& writer, const Section& keys) {
    for (const auto& [name, value] : keys) WriteKey(name, value, writer);
}

void WriteSection(std::ostream& writer, std::string_view name, const Section& keys) {
    writer << '\n' << fmt::format("[{0}]", name) << '\n';
    WriteKeys(writer, keys);
}

}  // namespace

bool INI::SetKey(std::string_view name, std::string_view value, std::string_view section) {
    if (!IsValidIdentifier(name) || !IsValidValue(value)) {
        LogError("Could not add {0} = {1} ({2})", name, value, section);
        return false;
    }
    sectionMap[section][name] = std::string(value);
    return true;
}

bool INI::HasKey(std::string_view name, std::string_view section) const { return Get(name, section).has_value(); }

bool INI::TryGetValue(std::string_view name, std::string_view section, std::string& value) const {
    const auto found = Get(name, section);
    value = found.value_or("");
    return found.has_value();
}

std::optional<std::string> INI::Get(std::string_view name, std::string_view section) const {
    const Section* keys = sectionMap.Find(section);
    const std::string* value = keys ? keys->Find(name) : nullptr;
    return value ? std::optional(*value) : std::nullopt;
}

std::string INI::Get(std::string_view name, std::string_view section, std::string_view defaultValue) const {
    return Get(name, section).value_or(std::string(defaultValue));
}

bool INI::Delete(std::string_view name, std::string_view section) {
    Section* keys = sectionMap.Find(section);
    return keys && keys->Remove(name);
}

std::vector<std::string> INI::GetKeys() const {
    const Section* global = sectionMap.Find(GLOBAL_KEY);
    return global ? global->Keys() : std::vector<std::string>();
}

void INI::ParseINI(std::string_view text) {
    std::string current(GLOBAL_KEY);
    for (const std::string& line : Text::NonEmptyLines(text)) {
        std::string name, value, section;
        switch (TryParseLine(line, name, value, section)) {
            case LineType::Whitespace: break;
            case LineType::Key: SetKey(name, value, current); break;
            case LineType::Section: current = section; break;
            case LineType::Error: LogError("Could not parse \"{0}\"", line); break;
        }
    }
}

void INI::ParseINI(std::istream& reader) { ParseINI(std::string(std::istreambuf_iterator<char>(reader), {})); }

std::string INI::ToINIString() const {
    std::ostringstream text;
    Write(text);
    return text.str();
}

void INI::Write(std::ostream& writer) const {
    if (const Section* global = sectionMap.Find(GLOBAL_KEY)) WriteKeys(writer, *global);
    for (const auto& [name, keys] : sectionMap) {
        if (name != GLOBAL_KEY) WriteSection(writer, name, keys);
    }
    writer.flush();
}

}  // namespace VelmoraCore::Persistence
