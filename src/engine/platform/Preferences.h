#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The player's settings and progress: text by key, kept in preferences.json in the user folder.
/// The file is read at first use. Changes stay in memory until `Flush`, which also runs at quit.
namespace engine::Preferences {

std::optional<std::string> Get(std::string_view key);
void Set(std::string_view key, std::string_view value);
bool Has(std::string_view key);
void Delete(std::string_view key);
void DeleteAll();

/// False if the file could not be written; the old one is then whole and the changes wait for the next flush.
[[nodiscard]] bool Flush();

}  // namespace engine::Preferences
