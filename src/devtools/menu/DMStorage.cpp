/*
 * Stores item values as text in the preferences and turns that text back into a value of the
 * requested type. `Load` tries plain text first, then enumeration members, then numbers and bools.
 * Text that does not fit the type gives no value, so the caller can keep what it has.
 */
#include "devtools/menu/DMStorage.h"

#include <charconv>

#include "core/reflection/ValueText.h"
#include "core/text/NumberFormat.h"
#include "core/text/Strings.h"
#include "core/text/Unicode.h"
#include "devtools/menu/DMEnum.h"
#include "engine/platform/Preferences.h"

using namespace engine;
using namespace VelmoraCore;

namespace Kestrom::Menu {
namespace {

template <class T> Value Parse(std::string_view text) {
    if constexpr (std::is_floating_point_v<T>) {
        using Parsed = std::conditional_t<std::is_same_v<T, float>, float, double>;
        // A `long double` is read as a `double` and then widened.
        const auto number = Text::NumberFormat::Current().Parse<Parsed>(text);
        return number ? Value::Of(static_cast<T>(*number)) : Value();
    } else {
        T number{};
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // The whole text has to be used up and the number has to fit: for `std::uint8_t`, both
        // "12a" and "300" give no value.
        return error == std::errc() && end == text.data() + text.size() ? Value::Of(number) : Value();
    }
}

template <> Value Parse<bool>(std::string_view text) {
    if (Text::EqualsIgnoringCase(text, "True")) return Value::Of(true);
    return Text::EqualsIgnoringCase(text, "False") ? Value::Of(false) : Value();
}

/// No value unless `type` is among the `T`.
template <class... T> Value ParseAs(const Type& type, std::string_view text) {
    Value parsed;
    ((&type == &TypeOf<T>() ? void(parsed = Parse<T>(text)) : void()), ...);
    return parsed;
}

}  // namespace

bool DMPlayerStorage::Save(std::string_view key, const Value& value) {
    if (key.empty() || !value) return false;
    Preferences::Set(key, Reflection::ValueText(value));
    return true;
}

Value DMPlayerStorage::Load(std::string_view key, const Type* valueType) {
    const auto text = Preferences::Get(key);
    if (key.empty() || !valueType || !text) return {};
    // Texts return before any parsing or trimming, so " 5 " keeps its spaces.
    if (valueType->Kind() == TypeKind::Text) return Value::Of(*text);
    // This has to fail for a type that is no enumeration, or its text would not reach the number
    // parsing below.
    if (Value member; EnumUtils::TryParse(*valueType, *text, member)) return member;
    return ParseAs<std::int8_t, std::int16_t, std::int32_t, std::int64_t, std::uint8_t, std::uint16_t, std::uint32_t,
                   std::uint64_t, float, long double, bool>(*valueType, Text::Trim(*text));
}

}  // namespace Kestrom::Menu
