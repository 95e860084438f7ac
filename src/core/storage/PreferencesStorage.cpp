#include "core/storage/PreferencesStorage.h"

#include "engine/platform/Preferences.h"

using namespace engine;

namespace VelmoraCore::Persistence {

std::string KeyPrefix(DataLocality locality) {
    switch (locality) {
        case DataLocality::Local: return "Local/";
        case DataLocality::Roaming: return "Roaming/";
    }
    return std::to_string(static_cast<int>(locality)) + "/";
}

bool PreferencesStorage::SetStringInternal(std::string_view key, std::string_view value) {
    Preferences::Set(Prefixed(key), value);
    return true;
}

bool PreferencesStorage::SaveInternal() { return Preferences::Flush(); }

bool PreferencesStorage::DeleteAllInternal() {
    Preferences::DeleteAll();
    return true;
}

bool PreferencesStorage::TryDeleteKeyInternal(std::string_view key) {
    Preferences::Delete(Prefixed(key));
    return !HasKeyInternal(key);
}

bool PreferencesStorage::HasKeyInternal(std::string_view key) { return Preferences::Has(Prefixed(key)); }

bool PreferencesStorage::TryGetStringInternal(std::string_view key, std::string& value) {
    auto found = Preferences::Get(Prefixed(key));
    if (found) value = std::move(*found);
    return found.has_value();
}

}  // namespace VelmoraCore::Persistence
