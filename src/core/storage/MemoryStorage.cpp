#include "core/storage/MemoryStorage.h"

#include "engine/types/Type.h"

namespace VelmoraCore::Persistence {

bool TableStorage::SetStringInternal(std::string_view key, std::string_view value) {
    Entries()[key] = std::string(value);
    return true;
}

bool TableStorage::DeleteAllInternal() {
    Entries().Clear();
    return true;
}

bool TableStorage::TryGetStringInternal(std::string_view key, std::string& value) {
    const std::string* found = Entries().Find(key);
    if (found) value = *found;
    return found != nullptr;
}

SessionStorage& SessionStorage::Instance() {
    static SessionStorage instance;
    return instance;
}

OrderedTable<std::string>& SessionStorage::Entries() {
    static OrderedTable<std::string> table;
    return table;
}

bool SessionStorage::TryDeleteKeyInternal(std::string_view key) {
    TableStorage::TryDeleteKeyInternal(key);
    return true;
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

}  // namespace VelmoraCore::Persistence
