#pragma once

#include <optional>

#include "core/storage/Storage.h"

namespace VelmoraCore::Persistence {

/// The six operations of a store of texts by key that lives outside the storage layer. Any of them may throw
/// `engine::Error`.
struct TextStore {
    bool (*has)(std::string_view key);
    std::optional<std::string> (*find)(std::string_view key);
    void (*set)(std::string_view key, std::string_view value);
    void (*erase)(std::string_view key);
    void (*eraseAll)();
    bool (*flush)();  ///< False if the earlier writes could not be made durable.
};

/// A `Storage` over a `TextStore`, with every key behind a prefix, the registry's included. An error of the store
/// gives a result of false.
class PrefixedStorage : public Storage {
protected:
    PrefixedStorage(const TextStore& textStore, std::string keyPrefix)
        : store(&textStore), prefix(std::move(keyPrefix)) {}

    bool SetStringInternal(std::string_view key, std::string_view value) override;
    bool SaveInternal() override;
    bool DeleteAllInternal() override;
    bool TryDeleteKeyInternal(std::string_view key) override;
    bool HasKeyInternal(std::string_view key) override;
    bool TryGetStringInternal(std::string_view key, std::string& value) override;

private:
    std::string Prefixed(std::string_view key) const { return prefix + std::string(key); }

    const TextStore* store;
    std::string prefix;
};

}  // namespace VelmoraCore::Persistence
