#pragma once

#include <memory>
#include <vector>

#include "core/text/DateTime.h"

namespace VelmoraCore::Versioning {

enum class FileStatus { Unknown = 0, Modified = 1, Added = 2, Deleted = 3, Renamed = 4, Copied = 5, Untracked = 6 };

void Describe(engine::TypeBuilder<FileStatus>& type);

struct FileRecord {
    std::string file;
    Versioning::FileStatus fileStatus = Versioning::FileStatus::Unknown;

    static void Describe(engine::TypeBuilder<FileRecord>& type);

    const std::string& File() const { return file; }
    Versioning::FileStatus FileStatus() const { return fileStatus; }
};

/// One commit.
struct Revision {
    std::string identifier;
    std::string index;  ///< Its number in the history.
    std::string shortIdentifier;
    Text::DateTime date;
    std::string author, message;

    static void Describe(engine::TypeBuilder<Revision>& type);

    const std::string& Identifier() const { return identifier; }
    const std::string& Index() const { return index; }
    const std::string& ShortIdentifier() const { return shortIdentifier; }
    Text::DateTime Date() const { return date; }
    const std::string& Author() const { return author; }
    const std::string& Message() const { return message; }
    std::string ToString() const;
};

/// The state of one repository when the build was made.
struct RepositoryRevision {
    static constexpr std::string_view UNKNOWN_NAME = "Unknown Repository";
    static constexpr std::string_view UNKNOWN_VERSION = "Unknown Version";
    static constexpr std::string_view UNKNOWN_REVISION = "Unknown Revision";

    std::string name, version;
    std::optional<Versioning::Revision> revision;
    std::vector<FileRecord> fileChanges;  ///< Against the revision.

    static void Describe(engine::TypeBuilder<RepositoryRevision>& type);

    std::string Name() const;
    std::string Version() const;
    /// Null if it is not known.
    const Versioning::Revision* Revision() const { return revision ? &*revision : nullptr; }
    const std::vector<FileRecord>& FileChanges() const { return fileChanges; }
    bool HasFileChanges() const { return !fileChanges.empty(); }

    /// "R:120 SHA:3fa9c2e+ (1.4)", where the plus stands for changed files.
    std::string DecoratedRevision() const;
    std::string NamedDecoratedRevision() const;
    std::string ToString() const;
};

/// Versions are equal only if they share the very same one.
using SharedRevision = std::shared_ptr<const RepositoryRevision>;

void Describe(engine::TypeBuilder<SharedRevision>& type);

}  // namespace VelmoraCore::Versioning
