/*
 * Serves texts that come with the game through the storage interface, from resources or packaged
 * files, beside a settings store that holds nothing. The two delivered backends look themselves up
 * by directory: `GetStorage` returns the registered instance or builds one, and constructors
 * register through `Initialize`. A write goes from `SetStringInternal` through the virtual
 * `WriteFile` to a function that throws, and `TryChange` turns that `IOError` into a logged false.
 */
#include "core/storage/ReadOnlyStorage.h"

#include <fnmatch.h>

#include "core/reflection/ValueText.h"
#include "core/storage/StorageErrors.h"
#include "core/text/Strings.h"
#include "engine/assets/Asset.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

using namespace engine;

namespace VelmoraCore::Persistence {
namespace {

/// One kind of backend by directory. Never freed, since instances look themselves up as they are destroyed.
template <class Backend> struct Directories {
    static Directories& Get() {
        static auto& directories = *new Directories;
        return directories;
    }

    // Does not own its instances. The latest one to initialize for a directory replaces the
    // earlier entry, while `owned` keeps alive those that `GetStorage` made.
    std::map<std::string, Backend*, std::less<>> current;
    std::vector<std::unique_ptr<Backend>> owned;
};

Directories<ResourcesStorage>& ResourcesStorages() { return Directories<ResourcesStorage>::Get(); }
Directories<PackagedFileStorage>& PackagedStorages() { return Directories<PackagedFileStorage>::Get(); }

// Adds a slash only where one is missing: "a" with "b" and "a/" with "b" both give "a/b", and an
// empty directory gives "b".
std::string PathOf(std::string_view directory, std::string_view key) {
    return fmt::format("{}{}{}", directory, directory.empty() || directory.ends_with('/') ? "" : "/", key);
}

constexpr std::string_view TriedToWrite = "Tried to write to file ", TriedToDelete = "Tried to delete file ";
constexpr std::string_view NotInResources = " at runtime. Writing to Resources is only supported in the editor!";
constexpr std::string_view NotInPackage =
    " at runtime. Writing to the packaged data folder is only supported in the editor!";

[[noreturn]] void RefuseChange(std::string_view attempt, std::string_view path, std::string_view reason) {
    throw IOError(fmt::format("{}{}{}", attempt, path, reason));
}

// Only `IOError` becomes false; any other exception passes on to the caller.
template <class Change> bool TryChange(Change change) {
    try {
        change();
        return true;
    } catch (const IOError& error) {
        Log::Error("{}", error.what());
        return false;
    }
}

}  // namespace

bool DeliveredStorage::SetStringInternal(std::string_view key, std::string_view value) {
    return TryChange([&] { WriteFile(FileOf(key), value); });
}

// Thrown outside `TryChange`, so the caller of `DeleteAll` gets the exception and not a false.
bool DeliveredStorage::DeleteAllInternal() { throw NotImplementedError(fmt::format("{} cannot be deleted", what)); }

std::string DeliveredStorage::FileOf(std::string_view key) const { return PathOf(relativeDirectory, key) + ".txt"; }

ResourcesStorage::ResourcesStorage(std::string_view directory) : DeliveredStorage(directory, "Resources") {
    Initialize();
}

ResourcesStorage& ResourcesStorage::GetStorage(std::string_view relativeDirectory) {
    auto& [current, owned] = ResourcesStorages();
    const auto found = current.find(relativeDirectory);
    // The constructor has already put the new instance into `current`, so only its ownership is
    // left to record.
    return found != current.end() ? *found->second : *owned.emplace_back(new ResourcesStorage(relativeDirectory));
}

void ResourcesStorage::ResourcesWriteAllText(std::string_view relativePath, std::string_view) {
    RefuseChange(TriedToWrite, relativePath, NotInResources);
}

bool ResourcesStorage::Initialize() {
    ResourcesStorages().current[relativeDirectory] = this;
    return true;
}

bool ResourcesStorage::TryGetStringInternal(std::string_view key, std::string& value) {
    const std::optional<std::string>& text = Cached(key);
    if (text) value = *text;
    return text.has_value();
}

const std::optional<std::string>& ResourcesStorage::Cached(std::string_view key) {
    // A resource that was not found stays here as an empty optional, so it is not looked for
    // again. References into a map stay valid as keys are added, which is why one can be returned.
    const auto [entry, isNew] = cachedValues.try_emplace(std::string(key));
    if (isNew) {
        if (const auto asset = Resources::Load<TextAsset>(PathOf(relativeDirectory, key))) entry->second = asset->text;
    }
    return entry->second;
}

PackagedFileStorage::PackagedFileStorage(std::string_view directory) : DeliveredStorage(directory, "Packaged files") {
    Initialize();
}

PackagedFileStorage::~PackagedFileStorage() {
    // Compares instances, not directories: if a later instance has taken over the entry,
    // destroying the earlier one must leave it alone.
    std::erase_if(PackagedStorages().current, [this](const auto& entry) { return entry.second == this; });
}

PackagedFileStorage& PackagedFileStorage::GetStorage(std::string_view relativeDirectory) {
    auto& [current, owned] = PackagedStorages();
    const auto found = current.find(relativeDirectory);
    return found != current.end() ? *found->second : *owned.emplace_back(new PackagedFileStorage(relativeDirectory));
}

bool PackagedFileStorage::FileExists(std::string_view path) { return Files::FindData(path).has_value(); }
std::string PackagedFileStorage::ReadAllText(std::string_view path) { return Files::ReadData(path); }
void PackagedFileStorage::WriteAllText(std::string_view path, std::string_view) {
    RefuseChange(TriedToWrite, path, NotInPackage);
}
void PackagedFileStorage::DeleteFile(std::string_view path) { RefuseChange(TriedToDelete, path, NotInPackage); }

std::vector<std::string> PackagedFileStorage::ListFiles(std::string_view folder, const std::string& pattern,
                                                        Search search) {
    std::vector<std::string> files = Files::ListData(folder);
    std::erase_if(files, [&](const std::string& path) {
        // Without a slash `rfind` gives `npos`, and adding 1 wraps to 0, so the whole path is the
        // name.
        const std::string name = path.substr(path.rfind('/') + 1);
        // A file is at the top level if folder and name alone rebuild its path: in folder "a",
        // "a/x.txt" stays, but "a/b/x.txt" rebuilds as "a/x.txt" and is dropped.
        if (search == Search::TopLevel && path != PathOf(folder, name)) return true;
        // `fnmatch` returns 0 for a match, so every other result removes the file.
        return fnmatch(pattern.c_str(), name.c_str(), 0) != 0;
    });
    return files;
}

bool PackagedFileStorage::Initialize() {
    PackagedStorages().current[relativeDirectory] = this;
    return true;
}

// `DeleteFile` throws whether or not the file exists. The false that results makes `TryDeleteKey`
// leave the registry as it is.
bool PackagedFileStorage::TryDeleteKeyInternal(std::string_view key) {
    return TryChange([&] { DeleteFile(FileOf(key)); });
}

bool PackagedFileStorage::TryGetStringInternal(std::string_view key, std::string& value) {
    if (!HasKeyInternal(key)) return false;
    value = ReadAllText(FileOf(key));
    return true;
}

// The false also stops `SetString` and `TryDeleteKey` before they touch the registry of keys.
bool RemoteSettingsStorage::Refuse() {
    Log::Error("Trying to write to RemoteSettings storage. RemoteSettings storage is read-only");
    return false;
}

std::optional<std::vector<std::int64_t>> RemoteSettingsStorage::ParsedEnumValues(std::string_view key, const Type& type,
                                                                                 std::string_view separators) {
    const auto pieces = Text::SplitAtAny(GetString(key), separators.empty() ? ";" : separators);
    if (pieces.empty()) return std::nullopt;
    std::vector<std::int64_t> values;
    for (const std::string& piece : pieces) {
        // Unknown names are skipped, so a list of nothing else gives an empty vector. That still
        // counts as a list, and `TryGetParsedEnumSet` returns true with an empty set.
        if (const auto value = Reflection::ParseEnum(type, piece, Reflection::LetterCase::Ignored))
            values.push_back(*value);
    }
    return values;
}

}  // namespace VelmoraCore::Persistence
