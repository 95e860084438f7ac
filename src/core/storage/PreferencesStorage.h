#pragma once

#include "core/storage/PrefixedStorage.h"

namespace VelmoraCore::Persistence {

enum class DataLocality { Local = 0, Roaming = 1 };

/// "Local/" or "Roaming/".
std::string KeyPrefix(DataLocality locality);

/// The engine's preference store, with every key behind a prefix.
/// Beware that `DeleteAll` empties the whole store, other prefixes included.
class PreferencesStorage : public PrefixedStorage {
public:
    explicit PreferencesStorage(DataLocality locality) : PreferencesStorage(KeyPrefix(locality)) {}
    explicit PreferencesStorage(std::string keyPrefix);
};

}  // namespace VelmoraCore::Persistence
