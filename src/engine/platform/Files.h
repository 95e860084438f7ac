#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The packaged data, which is read-only, and the player's own folder.
namespace engine::Files {

/// Packaged data is looked for in "data" and then "generated" beside the program, then in the folders added here.
void AddDataFolder(std::string folder);
/// Where on disk the packaged file with this relative path is.
std::optional<std::string> FindData(std::string_view path);
/// The bytes of a packaged file. Throws `DataError` naming it.
std::string ReadData(std::string_view path);
/// The relative paths of the packaged files below `folder`, sorted.
std::vector<std::string> ListData(std::string_view folder);

/// Where saves and preferences go, without a closing slash.
const std::string& UserFolder();
void SetUserFolder(std::string folder);

// These take paths on disk.

bool Exists(const std::string& path);
/// None if it cannot be read.
std::optional<std::string> Read(const std::string& path);
/// The bytes of a file that the player can change, read only if it is a regular file of at most `limit` bytes:
/// otherwise it throws `DataError` that says why, having read no more than `limit + 1` bytes.
std::string ReadAtMost(const std::string& path, std::size_t limit);
/// Writes a new file, syncs it and renames it into place, making the folder if need be.
/// Whatever happens, `path` holds all of the old bytes or all of the new.
[[nodiscard]] bool Replace(const std::string& path, std::string_view bytes);
/// Renames a damaged file to a free name beside it and returns that name; none if it could not be moved.
std::optional<std::string> MoveAside(const std::string& path);

}  // namespace engine::Files
