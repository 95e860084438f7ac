/*
 * Puts the functions of the console's save file into the table that the prefixing base class
 * calls; that class turns an `engine::Error` from them into false.
 */
#include "core/storage/SwitchPreferencesStorage.h"

#include "core/storage/SwitchSaveManager.h"

namespace Platforms::NintendoSwitch {
namespace {

/// Its own saves throw instead of saying false.
bool Save() {
    // Returning at all means that the file was replaced.
    SwitchSaveManager::Save();
    return true;
}

constexpr VelmoraCore::Persistence::TextStore ConsoleFile{SwitchSaveManager::HasKey,    SwitchSaveManager::FindString,
                                                          SwitchSaveManager::SetString, SwitchSaveManager::DeleteKey,
                                                          SwitchSaveManager::DeleteAll, Save};

}  // namespace

SwitchPreferencesStorage::SwitchPreferencesStorage(std::string keyPrefix)
    : PrefixedStorage(ConsoleFile, std::move(keyPrefix)) {}

}  // namespace Platforms::NintendoSwitch
