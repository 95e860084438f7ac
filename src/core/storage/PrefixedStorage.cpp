#include "core/storage/PrefixedStorage.h"

#include "engine/types/Errors.h"

namespace VelmoraCore::Persistence {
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

bool PrefixedStorage::SetStringInternal(std::string_view key, std::string_view value) {
    return Succeeds([&] { store->set(Prefixed(key), value); });
}

bool PrefixedStorage::SaveInternal() {
    bool flushed = false;
    return Succeeds([&] { flushed = store->flush(); }) && flushed;
}

bool PrefixedStorage::DeleteAllInternal() { return Succeeds(store->eraseAll); }

bool PrefixedStorage::TryDeleteKeyInternal(std::string_view key) {
    return Succeeds([&] { store->erase(Prefixed(key)); }) && !HasKeyInternal(key);
}

bool PrefixedStorage::HasKeyInternal(std::string_view key) {
    bool found = false;
    return Succeeds([&] { found = store->has(Prefixed(key)); }) && found;
}

bool PrefixedStorage::TryGetStringInternal(std::string_view key, std::string& value) {
    std::optional<std::string> text;
    // The console's file looks for a key that it lacks in the preference store, so it is asked whether it has it first.
    if (!HasKeyInternal(key) || !Succeeds([&] { text = store->find(Prefixed(key)); }) || !text) return false;
    value = std::move(*text);
    return true;
}

}  // namespace VelmoraCore::Persistence
