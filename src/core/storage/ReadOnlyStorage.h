#pragma once

#include <map>
#include <optional>
#include <set>

#include "core/storage/Storage.h"
#include "engine/types/Type.h"

namespace VelmoraCore::Persistence {

/// A backend over what is delivered with the game, in one directory. It logs a write as an error and refuses it,
/// and its `DeleteAll` throws `NotImplementedError`.
class DeliveredStorage : public Storage {
protected:
    /// `contents` names them in the error of `DeleteAll`: "Resources".
    DeliveredStorage(std::string_view directory, std::string_view contents)
        : relativeDirectory(directory), what(contents) {}

    /// Throws `IOError`, as it must outside the editor.
    virtual void WriteFile(std::string_view path, std::string_view content) = 0;

    bool SetStringInternal(std::string_view key, std::string_view value) override;
    bool SaveInternal() override { return true; }
    bool DeleteAllInternal() override;

    /// "directory/key.txt".
    std::string FileOf(std::string_view key) const;

    std::string relativeDirectory;

private:
    std::string_view what;
};

/// Reads each key from the text resource "directory/key", once.
class ResourcesStorage final : public DeliveredStorage {
public:
    static constexpr std::string_view DEFAULT_DIRECTORY = "Storage";

    /// There is one for each directory.
    static ResourcesStorage& GetStorage(std::string_view relativeDirectory = DEFAULT_DIRECTORY);
    /// Throws `IOError`.
    static void ResourcesWriteAllText(std::string_view relativePath, std::string_view content);

    bool Initialize() override;

protected:
    void WriteFile(std::string_view path, std::string_view content) override { ResourcesWriteAllText(path, content); }
    bool TryDeleteKeyInternal(std::string_view) override { return false; }
    bool HasKeyInternal(std::string_view key) override { return Cached(key).has_value(); }
    bool TryGetStringInternal(std::string_view key, std::string& value) override;

private:
    explicit ResourcesStorage(std::string_view directory);

    const std::optional<std::string>& Cached(std::string_view key);

    std::map<std::string, std::optional<std::string>, std::less<>> cachedValues;
};

/// Reads each key from the packaged file "directory/key.txt", every time.
class PackagedFileStorage final : public DeliveredStorage {
public:
    enum class Search { TopLevel, AllFolders };

    static constexpr std::string_view DEFAULT_DIRECTORY = "Storage";

    /// Becomes the one that `GetStorage` gives for its directory, for as long as it lives.
    explicit PackagedFileStorage(std::string_view directory = DEFAULT_DIRECTORY);
    PackagedFileStorage(const PackagedFileStorage&) = delete;
    PackagedFileStorage& operator=(const PackagedFileStorage&) = delete;
    ~PackagedFileStorage() override;

    static PackagedFileStorage& GetStorage(std::string_view relativeDirectory = DEFAULT_DIRECTORY);

    // Paths are relative to the packaged data. Writing and deleting throw `IOError`.
    static bool FileExists(std::string_view path);
    static std::string ReadAllText(std::string_view path);
    static void WriteAllText(std::string_view path, std::string_view content);
    static void DeleteFile(std::string_view path);
    /// The files whose names match a pattern such as "*.txt".
    static std::vector<std::string> ListFiles(std::string_view folder, const std::string& pattern, Search search);

    bool Initialize() override;

protected:
    void WriteFile(std::string_view path, std::string_view content) override { WriteAllText(path, content); }
    bool TryDeleteKeyInternal(std::string_view key) override;
    bool HasKeyInternal(std::string_view key) override { return FileExists(FileOf(key)); }
    bool TryGetStringInternal(std::string_view key, std::string& value) override;
};

/// Settings from a server. There is no server, so it is empty.
class RemoteSettingsStorage : public Storage {
public:
    /// Reads a list of enumerators such as "a;B", skipping those it does not know. False if there is no list.
    template <class TEnum>
    bool TryGetParsedEnumSet(std::string_view key, std::set<TEnum>& enumSet, std::string_view separators = {}) {
        enumSet.clear();
        const auto values = ParsedEnumValues(key, engine::TypeOf<TEnum>(), separators);
        if (!values) return false;
        for (const std::int64_t value : *values) enumSet.insert(static_cast<TEnum>(value));
        return true;
    }

protected:
    bool SetStringInternal(std::string_view, std::string_view) override { return Refuse(); }
    bool SaveInternal() override { return Refuse(); }
    bool DeleteAllInternal() override { return Refuse(); }
    bool TryDeleteKeyInternal(std::string_view) override { return Refuse(); }
    bool HasKeyInternal(std::string_view) override { return false; }
    bool TryGetStringInternal(std::string_view, std::string&) override { return false; }

private:
    static bool Refuse();

    std::optional<std::vector<std::int64_t>> ParsedEnumValues(std::string_view key, const engine::Type& type,
                                                              std::string_view separators);
};

}  // namespace VelmoraCore::Persistence
