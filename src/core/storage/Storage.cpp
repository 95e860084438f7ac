/*
 * Builds typed access on a backend's primitives: numbers are written as text and parsed when read,
 * and `SetString` also records the key. That registry is an entry of the same store with the
 * delimiter before each key, so "a" and "b" give "___a___b". `GetKeys` and `CopyFrom` work from
 * it, so by default they pass over a key that the backend holds but the registry lacks.
 */
#include "core/storage/Storage.h"

#include "core/text/NumberFormat.h"
#include "core/text/Strings.h"

namespace VelmoraCore::Persistence {
namespace {

using Text::NumberFormat;

std::string EntryFor(std::string_view key) { return std::string(Storage::KEY_STORE_DELIMITER).append(key); }

/// Where `entry` stands in the registry as a whole, rather than as the beginning of a longer key.
std::size_t FindEntry(std::string_view registry, std::string_view entry) {
    // In "___ab___a" the entry "___a" first matches at 0, where "b" follows, and is passed over;
    // the match at 5 ends the registry and counts.
    std::size_t at = registry.find(entry);
    for (; at != std::string_view::npos; at = registry.find(entry, at + 1)) {
        const std::string_view rest = registry.substr(at + entry.size());
        if (rest.empty() || rest.starts_with(Storage::KEY_STORE_DELIMITER)) break;
    }
    return at;
}

template <class T> bool TryGetNumber(Storage& storage, std::string_view key, T& value) {
    std::string text;
    const auto number = storage.TryGetString(key, text) ? NumberFormat::Invariant().Parse<T>(text) : std::nullopt;
    // A missing key and a text that does not parse end alike, with 0 and false.
    value = number.value_or(0);
    return number.has_value();
}

}  // namespace

bool Storage::SetString(std::string_view key, std::string_view value) {
    // The value goes first, so a key whose write failed is not registered.
    return SetStringInternal(key, value) && SetKeyStoreKey(key);
}

bool Storage::SetInt(std::string_view key, int value) { return SetString(key, std::to_string(value)); }

bool Storage::SetFloat(std::string_view key, float value) {
    return SetString(key, NumberFormat::Invariant().Format(value));
}

bool Storage::TryGetString(std::string_view key, std::string& value) {
    // A fresh string gives the backend the empty `value` it is promised, whatever the caller's
    // string held.
    std::string found;
    const bool exists = TryGetStringInternal(key, found);
    value = std::move(found);
    return exists;
}

bool Storage::TryGetInt(std::string_view key, int& value) { return TryGetNumber(*this, key, value); }
bool Storage::TryGetFloat(std::string_view key, float& value) { return TryGetNumber(*this, key, value); }

bool Storage::TryGetBool(std::string_view key, bool& value) {
    int number = 0;
    const bool parsed = TryGetInt(key, number);
    value = number != 0;
    return parsed;
}

std::string Storage::GetString(std::string_view key, std::string_view defaultValue) {
    std::string value;
    return TryGetString(key, value) ? value : std::string(defaultValue);
}

int Storage::GetInt(std::string_view key, int defaultValue) {
    int value = 0;
    return TryGetInt(key, value) ? value : defaultValue;
}

float Storage::GetFloat(std::string_view key, float defaultValue) {
    float value = 0;
    return TryGetFloat(key, value) ? value : defaultValue;
}

bool Storage::GetBool(std::string_view key, bool defaultValue) { return GetInt(key, defaultValue) != 0; }

void Storage::CopyFrom(Storage& source) {
    std::string text;
    // A registered key whose value cannot be read is skipped. `SetString` registers each copied
    // key here, so the target's own registry is extended, not replaced.
    for (const std::string& key : source.GetKeys()) {
        if (source.TryGetString(key, text)) SetString(key, text);
    }
}

bool Storage::RemoveKeyStoreKey(std::string_view key) {
    std::string registry;
    if (key == KEY_STORE_KEY || !TryGetString(KEY_STORE_KEY, registry)) return true;
    const std::string entry = EntryFor(key);
    // Searches from the start after each removal, so repeated entries go too: "___a___b___a"
    // without "a" becomes "___b".
    for (std::size_t at; (at = FindEntry(registry, entry)) != std::string::npos;) registry.erase(at, entry.size());
    return SetStringInternal(KEY_STORE_KEY, registry);
}

std::vector<std::string> Storage::GetKeys() { return Text::Split(GetString(KEY_STORE_KEY), KEY_STORE_DELIMITER); }

bool Storage::SetKeyStoreKey(std::string_view key) {
    // The registry must not list itself.
    if (key == KEY_STORE_KEY) return true;
    const std::string registry = GetString(KEY_STORE_KEY);
    const std::string entry = EntryFor(key);
    // Writes the registry only for a new key, which keeps the order of first writing.
    return FindEntry(registry, entry) != std::string::npos || SetStringInternal(KEY_STORE_KEY, registry + entry);
}

}  // namespace VelmoraCore::Persistence
