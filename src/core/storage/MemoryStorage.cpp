#include "core/storage/MemoryStorage.h"

#include "engine/types/Type.h"

namespace VelmoraCore::Persistence {
namespace {

OrderedTable<std::string>& SessionTable() {
    static OrderedTable<std::string> table;
    return table;
}

bool TryGet(const OrderedTable<std::string>& table, std::string_view key, std::string& value) {
    const std::string* found = table.Find(key);
    if (found) value = *found;
    return found != nullptr;
}

}  // namespace

SessionStorage& SessionStorage::Instance() {
    static SessionStorage instance;
    return instance;
}

bool SessionStorage::SetStringInternal(std::string_view key, std::string_view value) {
    SessionTable()[key] = std::string(value);
    return true;
}

bool SessionStorage::SaveInternal() { return true; }

bool SessionStorage::DeleteAllInternal() {
    SessionTable().Clear();
    return true;
}

bool SessionStorage::TryDeleteKeyInternal(std::string_view key) {
    SessionTable().Remove(key);
    return true;
}

bool SessionStorage::HasKeyInternal(std::string_view key) { return SessionTable().Find(key) != nullptr; }
bool SessionStorage::TryGetStringInternal(std::string_view key, std::string& value) {
    return TryGet(SessionTable(), key, value);
}

DummyStorage& DummyStorage::Instance() {
    static DummyStorage instance;
    return instance;
}

void SerializableStorage::InternalStorage::Describe(engine::TypeBuilder<InternalStorage>& type) {
    type.Field("key", &InternalStorage::key);
    type.Field("value", &InternalStorage::value);
}

void SerializableStorage::Describe(engine::TypeBuilder<SerializableStorage>& type) {
    type.Field("internalStorage", &SerializableStorage::internalStorage);
    type.CopyWhole();
}

void SerializableStorage::OnBeforeWrite() {
    internalStorage.clear();
    for (const auto& [key, value] : internalLookup) internalStorage.push_back({key, value});
}

void SerializableStorage::OnAfterRead() {
    internalLookup.Clear();
    for (const auto& [key, value] : internalStorage) internalLookup[key] = value;
}

bool SerializableStorage::SetStringInternal(std::string_view key, std::string_view value) {
    internalLookup[key] = std::string(value);
    return true;
}

bool SerializableStorage::SaveInternal() { return true; }

bool SerializableStorage::DeleteAllInternal() {
    internalLookup.Clear();
    return true;
}

bool SerializableStorage::TryDeleteKeyInternal(std::string_view key) { return internalLookup.Remove(key); }
bool SerializableStorage::HasKeyInternal(std::string_view key) { return internalLookup.Find(key) != nullptr; }
bool SerializableStorage::TryGetStringInternal(std::string_view key, std::string& value) {
    return TryGet(internalLookup, key, value);
}

}  // namespace VelmoraCore::Persistence
