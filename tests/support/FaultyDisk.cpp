/*
 * Stands between the program and the C library's file calls: each `__wrap_` function asks the
 * current verdict, then either fails with the `errno` it names or hands back what its `__real_`
 * twin does. The verdict is one global that the constructor sets and the destructor clears, so a
 * second disk replaces the first rather than adding to it.
 */
#include "support/FaultyDisk.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>

using Operation = FaultyDisk::Operation;

namespace {

FaultyDisk::Verdict judge;

bool Fails(Operation operation) {
    const int error = judge ? judge(operation) : 0;
    if (error != 0) errno = error;
    return error != 0;
}

}  // namespace

FaultyDisk::FaultyDisk(Verdict verdict) { judge = std::move(verdict); }
FaultyDisk::~FaultyDisk() { judge = nullptr; }

extern "C" {

int __real_open(const char* path, int flags, ...);
ssize_t __real_write(int file, const void* bytes, size_t count);
int __real_fsync(int file);
int __real_close(int file);
int __real_rename(const char* from, const char* to);

int __wrap_open(const char* path, int flags, ...) {
    va_list rest;
    va_start(rest, flags);
    // A mode is passed only along with O_CREAT, and reading an argument that was not passed is
    // undefined.
    const mode_t mode = flags & O_CREAT ? va_arg(rest, mode_t) : 0;
    va_end(rest);
    const bool reads = (flags & O_ACCMODE) == O_RDONLY;
    return Fails(reads ? Operation::OpenToRead : Operation::OpenToWrite) ? -1 : __real_open(path, flags, mode);
}

/// A faulty disk also takes only part of what it is given, so that a file can be left half written.
ssize_t __wrap_write(int file, const void* bytes, size_t count) {
    // Of 1200 bytes the first call takes 512, so the caller has to come back with 688 and then
    // 176, and the verdict is asked each time.
    constexpr size_t Block = 512;
    return Fails(Operation::Write) ? -1 : __real_write(file, bytes, judge ? std::min(count, Block) : count);
}

int __wrap_fsync(int file) { return Fails(Operation::Sync) ? -1 : __real_fsync(file); }

/// The descriptor is gone even if closing fails.
int __wrap_close(int file) {
    const int result = __real_close(file);
    return Fails(Operation::Close) ? -1 : result;
}

int __wrap_rename(const char* from, const char* to) { return Fails(Operation::Rename) ? -1 : __real_rename(from, to); }
}
