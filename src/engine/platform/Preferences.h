#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

/// The player's settings and progress: text by key, kept in preferences.json in the user folder.
/// The file is read at first use. Changes stay in memory until `Flush`, which also runs at quit.
namespace engine::Preferences {

/// The largest store that is read. A whole game writes under 2 KB: every setting, every lamp and every trophy. A file
/// over this is not one the game wrote, and is set aside unread, as damaged bytes are. The worst file within it, some
/// thousands of keys, takes a tenth of a second to parse: a store's members are found by a search through them all.
inline constexpr std::size_t MaxFileSize = 64 << 10;

std::optional<std::string> Get(std::string_view key);
void Set(std::string_view key, std::string_view value);
bool Has(std::string_view key);
void Delete(std::string_view key);
void DeleteAll();

/// False if the file could not be written; the old one is then whole and the changes wait for the next flush.
[[nodiscard]] bool Flush();

}  // namespace engine::Preferences
