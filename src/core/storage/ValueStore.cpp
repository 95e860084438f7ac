#include "core/storage/ValueStore.h"

#include <fmt/format.h>

#include "engine/math/Math.h"
#include "engine/types/Serializer.h"

using namespace engine;

namespace VelmoraCore::Persistence::StoredForm {
namespace {

/// Infinity wraps round to the lowest value, as it does in the saves that exist.
float CutToTwoDecimals(float value) {
    const float hundredths = value * 100;
    return static_cast<float>(Math::TruncateToInt(hundredths == Math::Infinity ? Math::Lowest : hundredths)) / 100;
}

bool ReadEnum(std::string_view text, const Type& type, void* value) {
    const auto parsed = Reflection::ParseEnum(type, text, Reflection::LetterCase::Matters);
    if (parsed) type.WriteInteger(value, *parsed);
    return parsed.has_value();
}

bool ReadRecord(std::string_view text, const Type& type, void* value) {
    try {
        Serializer::Read(text, type, value);
        return true;
    } catch (const Error&) {
        return false;
    }
}

}  // namespace

bool Write(Storage& storage, std::string_view key, const Type& type, const void* value) {
    if (&type == &TypeOf<bool>()) return storage.SetBool(key, *static_cast<const bool*>(value));
    if (&type == &TypeOf<int>()) return storage.SetInt(key, *static_cast<const int*>(value));
    if (&type == &TypeOf<float>()) return storage.SetFloat(key, CutToTwoDecimals(*static_cast<const float*>(value)));
    if (type.Kind() == TypeKind::Text || type.Kind() == TypeKind::Enum) {
        return storage.SetString(key, Reflection::ValueText(type, value));
    }
    const Json json = Serializer::Write(type, value);
    return storage.SetString(key, json.IsNull() ? "" : json.Dump());
}

bool Read(Storage& storage, std::string_view key, const Type& type, void* value) {
    if (&type == &TypeOf<bool>()) return storage.TryGetBool(key, *static_cast<bool*>(value));
    if (&type == &TypeOf<int>()) return storage.TryGetInt(key, *static_cast<int*>(value));
    if (&type == &TypeOf<float>()) return storage.TryGetFloat(key, *static_cast<float*>(value));
    if (type.Kind() == TypeKind::Text) return storage.TryGetString(key, *static_cast<std::string*>(value));

    std::string text;
    if (!storage.TryGetString(key, text)) return false;
    return type.Kind() == TypeKind::Enum ? ReadEnum(text, type, value) : ReadRecord(text, type, value);
}

bool Remove(Storage& storage, std::string_view key) {
    // Some backends report a key that was never there as a failed delete.
    const bool wasThere = storage.HasKey(key);
    return storage.TryDeleteKey(key) || !wasThere;
}

std::string Summary(std::string_view key, const Type& type, const void* value, const void* defaultValue) {
    return fmt::format("[{0}] [Value: {1}] [Default: {2}]", key, Reflection::ValueText(type, value),
                       Reflection::ValueText(type, defaultValue));
}

}  // namespace VelmoraCore::Persistence::StoredForm
