#pragma once

#include "core/storage/PreferencesStorage.h"

namespace Platforms::NintendoSwitch {

/// What `PreferencesStorage` is elsewhere, over the console's save file. File errors become a result of false.
class SwitchPreferencesStorage : public VelmoraCore::Persistence::Storage {
public:
    explicit SwitchPreferencesStorage(VelmoraCore::Persistence::DataLocality locality) : prefix(KeyPrefix(locality)) {}
    explicit SwitchPreferencesStorage(std::string keyPrefix) : prefix(std::move(keyPrefix)) {}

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

}  // namespace Platforms::NintendoSwitch
