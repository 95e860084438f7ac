#include "core/storage/SwitchPreferencesStorage.h"

#include "core/storage/SwitchSaveManager.h"
#include "engine/types/Errors.h"

namespace Platforms::NintendoSwitch {
namespace {

template <class Work> bool Succeeds(Work work) {
    try {
        work();
        return true;
    } catch (const engine::Error&) {
        return false;
    }
}

}  // namespace

bool SwitchPreferencesStorage::SetStringInternal(std::string_view key, std::string_view value) {
    return Succeeds([&] { SwitchSaveManager::SetString(Prefixed(key), value); });
}

bool SwitchPreferencesStorage::SaveInternal() { return Succeeds(SwitchSaveManager::Save); }
bool SwitchPreferencesStorage::DeleteAllInternal() { return Succeeds(SwitchSaveManager::DeleteAll); }

bool SwitchPreferencesStorage::TryDeleteKeyInternal(std::string_view key) {
    return Succeeds([&] { SwitchSaveManager::DeleteKey(Prefixed(key)); }) && !HasKeyInternal(key);
}

bool SwitchPreferencesStorage::HasKeyInternal(std::string_view key) {
    bool found = false;
    return Succeeds([&] { found = SwitchSaveManager::HasKey(Prefixed(key)); }) && found;
}

bool SwitchPreferencesStorage::TryGetStringInternal(std::string_view key, std::string& value) {
    auto text = HasKeyInternal(key) ? SwitchSaveManager::FindString(Prefixed(key)) : std::nullopt;
    if (text) value = std::move(*text);
    return text.has_value();
}

}  // namespace Platforms::NintendoSwitch
