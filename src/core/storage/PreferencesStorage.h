#pragma once

#include "core/storage/Storage.h"

namespace VelmoraCore::Persistence {

enum class DataLocality { Local = 0, Roaming = 1 };

/// "Local/" or "Roaming/".
std::string KeyPrefix(DataLocality locality);

/// The engine's preference store, with every key behind a prefix.
/// Beware that `DeleteAll` empties the whole store, other prefixes included.
class PreferencesStorage : public Storage {
public:
    explicit PreferencesStorage(DataLocality locality) : prefix(KeyPrefix(locality)) {}
    explicit PreferencesStorage(std::string keyPrefix) : prefix(std::move(keyPrefix)) {}

protected:
    bool SetStringInternal(std::string_view key, std::string_view value) override;
    bool SaveInternal() override;
    bool DeleteAllInternal() override;
    bool TryDeleteKeyInternal(std::string_view key) override;
    bool HasKeyInternal(std::string_view key) override;
    bool TryGetStringInternal(std::string_view key, std::string& value) override;

private:
    std::string Prefixed(std::string_view key) const { return prefix + std::string(key); }

    std::string prefix;
};

}  // namespace VelmoraCore::Persistence
