/*
 * Binds the engine's preference functions into the table that the prefixing base class calls, so
 * with the prefix "Local/" the key "Volume" reaches the engine as "Local/Volume".
 */
#include "core/storage/PreferencesStorage.h"

#include "engine/platform/Preferences.h"

using namespace engine;

namespace VelmoraCore::Persistence {
namespace {

constexpr TextStore EnginePreferences{Preferences::Has,    Preferences::Get,       Preferences::Set,
                                      Preferences::Delete, Preferences::DeleteAll, Preferences::Flush};

}  // namespace

std::string KeyPrefix(DataLocality locality) {
    switch (locality) {
        case DataLocality::Local: return "Local/";
        case DataLocality::Roaming: return "Roaming/";
    }
    // Reached only by a value outside the enumerators: 2 gives "2/".
    return std::to_string(static_cast<int>(locality)) + "/";
}

PreferencesStorage::PreferencesStorage(std::string keyPrefix)
    : PrefixedStorage(EnginePreferences, std::move(keyPrefix)) {}

}  // namespace VelmoraCore::Persistence
