/*
 * Holds tables of ints, floats and texts in memory and moves them to and from one binary file.
 * Getters, setters and deletions reach them through `Loaded`, which reads the file on first use.
 * The setters and `DeleteKey` change only memory until `Save` writes all the tables, and a getter
 * that misses falls back to the engine's preference store.
 */
#include "core/storage/SwitchSaveManager.h"

#include <fmt/core.h>
#include <sys/stat.h>

#include "core/storage/BinaryStream.h"
#include "core/storage/PreferencesStorage.h"
#include "core/storage/StorageErrors.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"

using namespace engine;
using namespace VelmoraCore::Persistence;

namespace SwitchSaveManager {
namespace {

constexpr const char* buildTitle = "zvk_save";

SwitchSaveData data;
bool loadedData = false;
// Set while a file is being read and cleared at its end, so an exception in between leaves it true
// for the next save.
bool fileIsDamaged = false;

std::string DataPath() { return Files::UserFolder() + "/SavesDir/"; }
std::string FilePath() { return DataPath() + buildTitle + ".sf"; }

SwitchSaveData& Loaded() {
    if (!loadedData) LoadData();
    return data;
}

template <class T> void ReadTable(BinaryReader& reader, int count, SwitchSaveData::Table<T>& table) {
    for (int i = 0; i < count; ++i) {
        // Read in its own statement, because the order in which a call's arguments are evaluated
        // is not fixed. If a key occurs twice, the later value wins.
        std::string key = reader.Read<std::string>();
        table.insert_or_assign(std::move(key), reader.Read<T>());
    }
}

template <class T> void WriteTable(BinaryWriter& writer, const SwitchSaveData::Table<T>& table) {
    for (const auto& [key, value] : table) {
        writer.Write(key);
        writer.Write(value);
    }
}

// Reads straight into `data`, which is how the entries before a damaged place outlast the
// exception.
void Decode(std::string_view bytes) {
    BinaryReader reader(bytes);
    // Declarators are initialized from left to right, so the counts are read in the order in which
    // `Encode` writes them.
    const int ints = reader.ReadCount(), floats = reader.ReadCount(), texts = reader.ReadCount();
    ReadTable(reader, ints, data.SavedInt);
    ReadTable(reader, floats, data.SavedFloat);
    ReadTable(reader, texts, data.SavedString);
}

// Must mirror `Decode`. One int, no floats and two texts give the counts 1, 0 and 2, and then
// three pairs of key and value.
std::string Encode(const SwitchSaveData& tables) {
    BinaryWriter writer;
    writer.Write(CountOf(tables.SavedInt));
    writer.Write(CountOf(tables.SavedFloat));
    writer.Write(CountOf(tables.SavedString));
    WriteTable(writer, tables.SavedInt);
    WriteTable(writer, tables.SavedFloat);
    WriteTable(writer, tables.SavedString);
    return writer.Bytes();
}

/// The file holds the values of the preference store, and more tightly, so the store's bound serves it too.
std::string ReadFile(const std::string& path) {
    try {
        return Files::ReadAtMost(path, Preferences::MaxFileSize);
    } catch (const DataError& error) {
        throw IOError(fmt::format("Could not read {} ({})", path, error.what()));
    }
}

void KeepDamagedFile(const std::string& path) {
    if (fileIsDamaged && Files::Exists(path)) {
        const auto aside = Files::MoveAside(path);
        // Throwing here ends `Save` before it replaces the file. The flag stays set, so the next
        // save tries the move again.
        if (!aside) throw IOError("Could not move the damaged " + path + " aside");
        Log::Warning("The damaged save file is kept as {}", *aside);
    }
    fileIsDamaged = false;
}

template <class T> const T* Find(const SwitchSaveData::Table<T>& table, std::string_view key) {
    const auto found = table.find(key);
    return found == table.end() ? nullptr : &found->second;
}

}  // namespace

bool LoadData() {
    // Set before the reading, or a damaged file would make every later access load and throw
    // again.
    loadedData = true;
    data = {};
    Log::Info("Data Loaded");
    // If the folder exists, `mkdir` fails and changes nothing.
    mkdir(DataPath().c_str(), 0777);

    const std::string path = FilePath();
    if (Files::Exists(path)) {
        fileIsDamaged = true;  // Until it has been read to its end.
        Decode(ReadFile(path));
    }
    fileIsDamaged = false;
    return true;
}

void Save() {
    // `Loaded` may read the file only now, so it has to run before `KeepDamagedFile` checks the
    // flag. If that reading throws, the save ends with the file untouched.
    const std::string path = FilePath(), bytes = Encode(Loaded());
    KeepDamagedFile(path);
    if (!Files::Replace(path, bytes)) throw IOError("Could not write " + path);
    Log::Info("Saved to {}", path);
}

bool HasKey(std::string_view key) {
    const SwitchSaveData& tables = Loaded();
    // Only the tables count: a key that just the preference store has gives false, though
    // `GetString` would find it.
    return tables.SavedInt.contains(key) || tables.SavedFloat.contains(key) || tables.SavedString.contains(key);
}

int GetInt(std::string_view key, int defaultValue) {
    const int* saved = Find(Loaded().SavedInt, key);
    // The empty prefix passes the key on unchanged. The preference store holds text, and one that
    // is not a number gives the default.
    return saved ? *saved : PreferencesStorage("").GetInt(key, defaultValue);
}

float GetFloat(std::string_view key, float defaultValue) {
    const float* saved = Find(Loaded().SavedFloat, key);
    return saved ? *saved : PreferencesStorage("").GetFloat(key, defaultValue);
}

std::string GetString(std::string_view key, std::string_view defaultValue) {
    return FindString(key).value_or(std::string(defaultValue));
}

std::optional<std::string> FindString(std::string_view key) {
    const std::string* saved = Find(Loaded().SavedString, key);
    return saved ? *saved : Preferences::Get(key);
}

void SetInt(std::string_view key, int value) { Loaded().SavedInt[std::string(key)] = value; }
void SetFloat(std::string_view key, float value) { Loaded().SavedFloat[std::string(key)] = value; }
void SetString(std::string_view key, std::string_view value) { Loaded().SavedString[std::string(key)] = value; }

void DeleteKey(std::string_view key) {
    // Before C++23 `std::map::erase` does not take a `string_view`, so one copy of the key serves
    // all three calls.
    const std::string name(key);
    SwitchSaveData& tables = Loaded();
    // Each setter writes only its own table, so a key may be in several and has to leave them all,
    // or `HasKey` would still find it.
    tables.SavedInt.erase(name);
    tables.SavedFloat.erase(name);
    tables.SavedString.erase(name);
}

void DeleteAll() {
    // Loading first matters even though the entries are dropped: with nothing loaded yet, `Save`
    // would read the old entries back and write them again.
    Loaded() = {};
    Save();
}

}  // namespace SwitchSaveManager
