#pragma once

#include "core/storage/PreferencesStorage.h"

namespace Platforms::NintendoSwitch {

/// What `PreferencesStorage` is elsewhere, over the console's save file. File errors become a result of false.
class SwitchPreferencesStorage : public VelmoraCore::Persistence::PrefixedStorage {
public:
    explicit SwitchPreferencesStorage(VelmoraCore::Persistence::DataLocality locality)
        : SwitchPreferencesStorage(KeyPrefix(locality)) {}
    explicit SwitchPreferencesStorage(std::string keyPrefix);
};

}  // namespace Platforms::NintendoSwitch
