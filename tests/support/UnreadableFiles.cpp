/*
 * Makes three things that must not be read as a small file, each with the reason the game should
 * give for refusing it, and caps the memory of the process so that reading one whole fails.
 */
#include "support/UnreadableFiles.h"

#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>

namespace fs = std::filesystem;

const UnreadableFile UnreadableFiles[3] = {
    {"AnEndlessFile", [](const std::string& path) { fs::create_symlink("/dev/zero", path); }, "not a regular file"},
    // Sparse, so that it takes no disk; read whole it would take 4 GB of memory.
    {"AHugeFile",
     [](const std::string& path) {
         // Creates the empty file and closes it at once, as `resize_file` needs one that exists.
         std::ofstream{path};
         fs::resize_file(path, 4ull << 30);
     },
     "larger than 65536 bytes"},
    {"AFolder",
     [](const std::string& path) {
         fs::create_directory(path);
         std::ofstream(path + "/notes") << "the player's own";
     },
     "not a regular file"},
};

void PrintTo(const UnreadableFile& file, std::ostream* out) { *out << file.name; }

void CapMemory() {
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    rlimit data{};
    getrlimit(RLIMIT_DATA, &data);
    // Only the soft limit changes, to 1024 × 1048576 = 1073741824 bytes, or to the hard limit if
    // that is lower.
    data.rlim_cur = std::min(data.rlim_max, static_cast<rlim_t>(MemoryLimitMegabytes * (1 << 20)));
    setrlimit(RLIMIT_DATA, &data);
#endif
}
