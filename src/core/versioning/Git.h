#pragma once

#include "core/text/Regex.h"
#include "core/versioning/RepositoryRevision.h"
#include "core/versioning/SerializableDateTime.h"

/// Reads what `git log` and `git status --porcelain` print.
namespace VelmoraCore::Versioning::Git {

struct GitAuthor {
    GitAuthor() = default;
    GitAuthor(std::string authorName, std::string authorEmail)
        : email(std::move(authorEmail)), name(std::move(authorName)) {}

    static void Describe(engine::TypeBuilder<GitAuthor>& type);

    const std::string& Name() const { return name; }
    const std::string& Email() const { return email; }
    std::string ToString() const;

private:
    std::string email, name;
};

/// The two parents of a merge.
struct GitMerge {
    std::string hashA, hashB;

    static void Describe(engine::TypeBuilder<GitMerge>& type);

    const std::string& HashA() const { return hashA; }
    const std::string& HashB() const { return hashB; }
    std::string ToString() const;
};

class GitCommit {
public:
    static void Describe(engine::TypeBuilder<GitCommit>& type);

    // These throw `FormatError` for a date they cannot read.
    static std::vector<GitCommit> ParseMany(std::string_view value);
    static std::optional<GitCommit> Parse(std::string_view value);

    const std::string& CommitHash() const { return commitHash; }
    std::string ShortCommitHash() const { return commitHash.substr(0, 7); }
    const std::optional<GitMerge>& Merge() const { return merge; }
    const GitAuthor& Author() const { return author; }
    const Utility::SerializableDateTime& Date() const { return date; }
    const std::string& Title() const { return title; }
    /// The first line after the title.
    const std::string& Message() const { return message; }
    std::string FullMessage() const;

    Revision ToRevision(std::string index) const;
    std::string ToString() const;

private:
    static GitCommit FromMatch(const Text::Regex::Match& match);

    std::string message, title;
    Utility::SerializableDateTime date;
    GitAuthor author;
    std::optional<GitMerge> merge;
    std::string commitHash;
};

struct GitFileStatusRecord {
    struct ParseException : engine::Error {
        static constexpr std::string_view FORMAT = "Could not parse line: '{0}'";

        explicit ParseException(std::string_view line);
    };

    std::string FilePath;
    FileStatus Status = FileStatus::Unknown;

    /// A symbol it does not know, such as "MM", gives `Unknown`.
    static GitFileStatusRecord Parse(std::string_view line);

    FileRecord ToFileRecord() const { return {FilePath, Status}; }
    std::string ToString() const;
};

namespace GitFileStatusUtility {

std::optional<std::string_view> ToSymbol(FileStatus status);
FileStatus FromSymbol(std::string_view symbol);

}  // namespace GitFileStatusUtility

/// Asks git about the checkout whose root is `folder`. It has no revision if git is missing, the folder is not the
/// root of a repository, or nothing has been committed.
RepositoryRevision ReadCheckout(const std::string& folder, std::string name, std::string version);

}  // namespace VelmoraCore::Versioning::Git
