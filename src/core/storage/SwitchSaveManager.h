#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

struct SwitchSaveData {
    template <class T> using Table = std::map<std::string, T, std::less<>>;

    Table<int> SavedInt;
    Table<float> SavedFloat;
    Table<std::string> SavedString;
};

/// The console's save file, SavesDir/zvk_save.sf in the user folder: the sizes of the three tables, and then their
/// keys and values, in the encoding of `BinaryWriter`.
///
/// The file is loaded by whichever call first needs it. If it is damaged that one call throws, the entries before
/// the damage are kept, and the next save moves the file aside instead of overwriting it.
namespace SwitchSaveManager {

inline void Initialize() {}
inline void Unmount() {}

/// Replaces the tables with the file's. A missing file reads as empty.
bool LoadData();
/// Throws `IOError`, and then leaves the old file whole.
void Save();

bool HasKey(std::string_view key);

// A key that is not in its table is looked for in the preference store.
int GetInt(std::string_view key, int defaultValue = 0);
float GetFloat(std::string_view key, float defaultValue = 0);
std::string GetString(std::string_view key, std::string_view defaultValue = {});
/// `GetString` without a default.
std::optional<std::string> FindString(std::string_view key);

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);

void DeleteKey(std::string_view key);
/// Unlike the other changes, this is saved at once.
void DeleteAll();

}  // namespace SwitchSaveManager
