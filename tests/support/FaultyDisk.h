#pragma once

#include <functional>

/// While it lives, it decides the fate of every file operation that a save is made of. The tests are linked so that
/// the program's calls of these five come here first.
class FaultyDisk {
public:
    enum class Operation { OpenToRead, OpenToWrite, Write, Sync, Close, Rename };
    /// The `errno` to fail with, or zero to let it through.
    using Verdict = std::function<int(Operation)>;

    explicit FaultyDisk(Verdict verdict);
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;
    ~FaultyDisk();
};
