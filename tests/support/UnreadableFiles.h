#pragma once

#include <sys/stat.h>

#include <string>

/// What a damaged machine may hold where the game keeps a small file of its own, none of which may be read whole.
struct UnreadableFile {
    const char* name;
    /// Puts it at `path`. None takes time or disk to make.
    void (*plant)(const std::string& path);
    /// The reason that the game's warning gives.
    const char* why;
};

extern const UnreadableFile UnreadableFiles[3];

void PrintTo(const UnreadableFile& file, std::ostream* out);

/// Far above what a test that meets these files takes, and far below what reading one of them whole would.
constexpr double MemoryLimitMegabytes = 1024;

/// Caps the memory of this process at that limit, where the sanitisers allow it, so that a read that has lost its
/// bound fails rather than taking the machine's memory.
void CapMemory();

/// The number that the file system knows this link, file or folder by, itself rather than what a link leads to: a
/// file kept aside has it still when it was renamed, not copied. Zero if there is none.
inline ino_t Inode(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}
