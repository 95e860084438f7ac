#pragma once

#include "engine/types/Type.h"

namespace VelmoraCore::Reflection {

/// A value as it is shown: "True" or "False", a number in the current culture, an enumerator's name, a text as it
/// is, and for anything else the name of its type.
std::string ValueText(const engine::Type& type, const void* value);
/// Empty for no value.
std::string ValueText(const engine::Value& value);

enum class LetterCase { Matters, Ignored };

/// Reads what `ValueText` writes for an enumeration: a name, several joined by commas, or a number.
std::optional<std::int64_t> ParseEnum(const engine::Type& type, std::string_view text, LetterCase letterCase);

}  // namespace VelmoraCore::Reflection
