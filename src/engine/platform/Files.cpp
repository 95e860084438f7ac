/*
 * Looks up packaged data in an ordered list of folders, and reads and replaces files by their path
 * on disk. `ReadData` combines the lookup, the read and the notice to the listener. `OpenFile`
 * owns a descriptor for the length of one operation. `ReadData` and `ReadAtMost` throw on failure,
 * while the other functions report it in what they return.
 */
#include "engine/platform/Files.h"

#include <SDL_filesystem.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>
#include <set>
#include <utility>

#include "engine/platform/DataReads.h"
#include "engine/types/Errors.h"

namespace engine::Files {
namespace {

namespace fs = std::filesystem;

std::function<void(const std::string&)> readListener;

/// Takes over a folder name from SDL, less its closing slash.
std::string FolderFrom(char* allocated) {
    // The fallback ends in a slash too, since the last character is cut off below: "./" becomes
    // ".".
    std::string folder = allocated ? allocated : "./";
    SDL_free(allocated);
    folder.pop_back();
    return folder;
}

std::vector<std::string>& DataFolders() {
    static std::vector<std::string> folders = [] {
        const std::string beside = FolderFrom(SDL_GetBasePath());
        return std::vector{beside + "/data", beside + "/generated"};
    }();
    return folders;
}

std::string userFolder;

class OpenFile {
public:
    // `O_CLOEXEC` keeps the descriptor from programs started later. The mode matters only when the
    // call creates a file.
    OpenFile(const std::string& path, int flags) : descriptor(open(path.c_str(), flags | O_CLOEXEC, 0644)) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() { Close(); }

    explicit operator bool() const { return descriptor >= 0; }

    /// Stops after `most` bytes, so an endless file is never read to its end.
    std::optional<std::string> ReadAll(std::size_t most = std::numeric_limits<std::size_t>::max()) const {
        std::string bytes;
        char buffer[1 << 16];
        while (bytes.size() < most) {
            // Asks for no more than is left: with `most` at 100000, a full first read of 65536
            // bytes leaves 34464 for the next.
            const ssize_t count = read(descriptor, buffer, std::min(sizeof buffer, most - bytes.size()));
            if (count == 0) break;
            // A read interrupted by a signal is tried again; any other error discards what was
            // read so far.
            if (count > 0) bytes.append(buffer, static_cast<std::size_t>(count));
            else if (errno != EINTR) return std::nullopt;
        }
        return bytes;
    }

    std::optional<struct stat> Status() const {
        struct stat status {};
        return fstat(descriptor, &status) == 0 ? std::optional(status) : std::nullopt;
    }

    bool WriteAll(std::string_view bytes) const {
        while (!bytes.empty()) {
            // The system may take only part of the bytes, so the rest is offered again until none
            // are left.
            const ssize_t count = write(descriptor, bytes.data(), bytes.size());
            if (count > 0) bytes.remove_prefix(static_cast<std::size_t>(count));
            else if (count == 0 || errno != EINTR) return false;
        }
        return true;
    }

    bool Sync() const { return fsync(descriptor) == 0; }
    // The descriptor is set to -1 as it is closed, so the destructor does not close it a second
    // time.
    bool Close() { return descriptor >= 0 && close(std::exchange(descriptor, -1)) == 0; }

private:
    int descriptor;
};

bool WriteDurably(const std::string& path, std::string_view bytes) {
    OpenFile file(path, O_WRONLY | O_CREAT | O_TRUNC);
    // Closes explicitly because a write error may show up only then, and the destructor would drop
    // it.
    return file && file.WriteAll(bytes) && file.Sync() && file.Close();
}

}  // namespace

void AddDataFolder(std::string folder) { DataFolders().push_back(std::move(folder)); }
void SetDataFolders(std::vector<std::string> folders) { DataFolders() = std::move(folders); }

std::optional<std::string> FindData(std::string_view path) {
    // The first folder that has the file wins, so the order of the list decides between files of
    // the same name.
    for (const std::string& folder : DataFolders()) {
        std::string candidate = fmt::format("{}/{}", folder, path);
        if (std::error_code error; fs::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

void OnDataRead(std::function<void(const std::string& path)> listener) { readListener = std::move(listener); }

std::string ReadData(std::string_view path) {
    const auto found = FindData(path);
    if (!found) throw DataError(fmt::format("{}: there is no such data file", path));
    auto bytes = Read(*found);
    if (!bytes) throw DataError(fmt::format("{}: the file cannot be read", path));
    if (readListener) readListener(*found);
    return std::move(*bytes);
}

std::vector<std::string> ListData(std::string_view folder) {
    // The set sorts the paths and lists one found in several folders once.
    std::set<std::string> paths;
    for (const std::string& root : DataFolders()) {
        std::error_code error;
        // With an error code, a root that lacks this folder gives an empty walk instead of an
        // exception.
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(root) / folder, error)) {
            if (entry.is_regular_file(error)) paths.insert(entry.path().lexically_relative(root));
        }
    }
    return {paths.begin(), paths.end()};
}

const std::string& UserFolder() {
    // SDL is asked only if no folder has been set by the first use.
    if (userFolder.empty()) userFolder = FolderFrom(SDL_GetPrefPath("", "lanternwing"));
    return userFolder;
}

void SetUserFolder(std::string folder) { userFolder = std::move(folder); }

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

std::optional<std::string> Read(const std::string& path) {
    const OpenFile file(path, O_RDONLY);
    return file ? file.ReadAll() : std::nullopt;
}

std::string ReadAtMost(const std::string& path, std::size_t limit) {
    // Without O_NONBLOCK, opening a FIFO would wait for a writer.
    const OpenFile file(path, O_RDONLY | O_NONBLOCK | O_NOCTTY);
    // Asks about the open descriptor, not the path, so the file that is checked is the one that is
    // read even if the path is changed in between.
    const auto status = file ? file.Status() : std::nullopt;
    if (!status) throw DataError(std::strerror(errno));
    if (!S_ISREG(status->st_mode)) throw DataError("not a regular file");

    const std::string tooLarge = fmt::format("larger than {} bytes", limit);
    // Refuses a file that admits to being too large before any of it is read.
    if (static_cast<std::size_t>(status->st_size) > limit) throw DataError(tooLarge);
    // The size is read again from the bytes: the file may grow meanwhile, and some report none.
    auto bytes = file.ReadAll(limit + 1);
    if (!bytes) throw DataError(std::strerror(errno));
    // One byte more than allowed was asked for, to tell full from too large: with a limit of 10,
    // 10 bytes pass and 11 do not.
    if (bytes->size() > limit) throw DataError(tooLarge);
    return std::move(*bytes);
}

bool Replace(const std::string& path, std::string_view bytes) {
    const fs::path folder = fs::path(path).parent_path();
    std::error_code ignored;
    fs::create_directories(folder, ignored);

    // The draft lies in the same folder, since a rename replaces a file in one stroke only within
    // a file system.
    const std::string draft = path + ".new";
    // The bytes are synced before the rename; the other way round, a power cut could leave `path`
    // naming a file without its contents.
    if (!WriteDurably(draft, bytes) || rename(draft.c_str(), path.c_str()) != 0) {
        unlink(draft.c_str());
        return false;
    }
    // Makes the rename last through a power cut. The new bytes are in place either way.
    if (const OpenFile directory(folder, O_RDONLY | O_DIRECTORY); directory) directory.Sync();
    return true;
}

std::optional<std::string> MoveAside(const std::string& path) {
    std::string aside = path + ".damaged";
    // A rename would overwrite an earlier damaged file, so a free name is sought: "a.damaged",
    // then "a.damaged2", "a.damaged3".
    for (int number = 2; Exists(aside); ++number) aside = fmt::format("{}.damaged{}", path, number);
    return rename(path.c_str(), aside.c_str()) == 0 ? std::optional(aside) : std::nullopt;
}

}  // namespace engine::Files
