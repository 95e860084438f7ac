#pragma once

#include "core/storage/OrderedTable.h"
#include "core/storage/Storage.h"
#include "engine/types/Object.h"

namespace VelmoraCore::Persistence {

/// Keeps its entries in a table in memory, with nothing to flush.
class TableStorage : public Storage {
protected:
    virtual OrderedTable<std::string>& Entries() = 0;

    bool SetStringInternal(std::string_view key, std::string_view value) override;
    bool SaveInternal() override { return true; }
    bool DeleteAllInternal() override;
    /// True if the key was there.
    bool TryDeleteKeyInternal(std::string_view key) override { return Entries().Remove(key); }
    bool HasKeyInternal(std::string_view key) override { return Entries().Find(key) != nullptr; }
    bool TryGetStringInternal(std::string_view key, std::string& value) override;
};

/// Keeps its entries until the process ends, in one table that all instances share.
class SessionStorage final : public TableStorage {
public:
    static SessionStorage& Instance();

protected:
    OrderedTable<std::string>& Entries() override;
    /// True whether or not the key was there.
    bool TryDeleteKeyInternal(std::string_view key) override;
};

/// Keeps nothing and refuses everything.
class DummyStorage : public Storage {
public:
    static DummyStorage& Instance();

protected:
    bool SetStringInternal(std::string_view, std::string_view) override { return false; }
    bool SaveInternal() override { return false; }
    bool DeleteAllInternal() override { return false; }
    bool TryDeleteKeyInternal(std::string_view) override { return false; }
    bool HasKeyInternal(std::string_view) override { return false; }
    bool TryGetStringInternal(std::string_view, std::string&) override { return false; }
};

/// Keeps its entries in memory, and goes through the serializer as a list of pairs. It needs no key registry.
class SerializableStorage final : public TableStorage {
public:
    struct InternalStorage {
        std::string key, value;

        static void Describe(engine::TypeBuilder<InternalStorage>& type);

        const std::string& Key() const { return key; }
        const std::string& Value() const { return value; }
    };

    static void Describe(engine::TypeBuilder<SerializableStorage>& type);

    void OnBeforeWrite();
    void OnAfterRead();

    bool RemoveKeyStoreKey(std::string_view) override { return true; }
    std::vector<std::string> GetKeys() override { return internalLookup.Keys(); }
    bool SetKeyStoreKey(std::string_view) override { return true; }

protected:
    OrderedTable<std::string>& Entries() override { return internalLookup; }

private:
    std::vector<InternalStorage> internalStorage;  ///< As last written or read.
    OrderedTable<std::string> internalLookup;
};

}  // namespace VelmoraCore::Persistence
