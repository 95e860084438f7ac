#include "core/reflection/ValueText.h"

#include <algorithm>

#include "core/text/NumberFormat.h"
#include "core/text/Strings.h"
#include "core/text/Unicode.h"

using namespace engine;

namespace VelmoraCore::Reflection {
namespace {

using Text::NumberFormat;

/// "Read, Write"; empty unless named bits add up to the value.
std::string FlagNames(const Type& type, std::int64_t bits) {
    std::string names;
    for (const Enumerator& flag : type.Enumerators()) {
        if (flag.value == 0 || (bits & flag.value) != flag.value) continue;
        names += (names.empty() ? "" : ", ") + flag.name;
        bits &= ~flag.value;
    }
    return bits == 0 ? names : "";
}

std::string EnumText(const Type& type, std::int64_t value) {
    if (const Enumerator* named = type.FindEnumerator(value)) return named->name;
    const std::string flags = type.Described().isFlags ? FlagNames(type, value) : "";
    return flags.empty() ? std::to_string(value) : flags;
}

std::string IntegerText(const Type& type, const void* value) {
    if (&type == &TypeOf<char>()) return {*static_cast<const char*>(value)};
    const std::int64_t number = type.ReadInteger(value);
    return type.GetTraits().isSigned ? std::to_string(number) : std::to_string(static_cast<std::uint64_t>(number));
}

std::string RealText(const Type& type, const void* value) {
    const NumberFormat& culture = NumberFormat::Current();
    if (&type == &TypeOf<float>()) return culture.Format(*static_cast<const float*>(value));
    if (&type == &TypeOf<double>()) return culture.Format(*static_cast<const double*>(value));
    return culture.Format(static_cast<double>(*static_cast<const long double*>(value)));
}

const Enumerator* FindNamed(const Type& type, std::string_view name, LetterCase letterCase) {
    if (letterCase == LetterCase::Matters) return type.FindEnumerator(name);
    const auto& all = type.Enumerators();
    const auto found = std::ranges::find_if(all, [&](const auto& e) { return Text::EqualsIgnoringCase(e.name, name); });
    return found == all.end() ? nullptr : &*found;
}

bool Fits(const Type& type, std::int64_t number) {
    std::int64_t scratch = 0;
    type.WriteInteger(&scratch, number);
    return type.ReadInteger(&scratch) == number;
}

}  // namespace

std::string ValueText(const Type& type, const void* value) {
    switch (type.Kind()) {
        case TypeKind::Bool: return *static_cast<const bool*>(value) ? "True" : "False";
        case TypeKind::Integer: return IntegerText(type, value);
        case TypeKind::Real: return RealText(type, value);
        case TypeKind::Text: return *static_cast<const std::string*>(value);
        case TypeKind::Enum: return EnumText(type, type.ReadInteger(value));
        default: return type.FullName();
    }
}

std::string ValueText(const Value& value) {
    return value.Instance() ? ValueText(*value.InstanceType(), value.Instance()) : "";
}

std::optional<std::int64_t> ParseEnum(const Type& type, std::string_view text, LetterCase letterCase) {
    if (const auto number = NumberFormat::Invariant().Parse<std::int64_t>(text)) {
        return Fits(type, *number) ? number : std::nullopt;
    }
    std::optional<std::int64_t> bits;
    for (const std::string& name : Text::Split(text, ",")) {
        const Enumerator* named = FindNamed(type, Text::Trim(name), letterCase);
        if (!named) return std::nullopt;
        bits = bits.value_or(0) | named->value;
    }
    return bits;
}

}  // namespace VelmoraCore::Reflection
