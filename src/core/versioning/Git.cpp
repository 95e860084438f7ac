#include "core/versioning/Git.h"

#include <fmt/core.h>

#include <algorithm>

#include "core/text/Strings.h"
#include "core/versioning/Process.h"
#include "engine/platform/Files.h"
#include "engine/types/Type.h"

using namespace engine;

namespace VelmoraCore::Versioning::Git {
namespace {

using Text::Regex;

constexpr std::string_view COMMIT_HASH_NAME = "HASH", MERGE_A = "MERGE_A", MERGE_B = "MERGE_B";
constexpr std::string_view AUTHOR_NAME = "AUTHOR_NAME", AUTHOR_EMAIL_NAME = "AUTHOR_EMAIL", DATE_NAME = "DATE";
constexpr std::string_view TITLE_NAME = "TITLE", MESSAGE_NAME = "MESSAGE";

constexpr const char* COMMIT_HASH_PATTERN = R"(commit\s+(?<HASH>[a-z0-9]+)\r?\n)";
constexpr const char* OPTIONAL_MERGE_PATTERN = R"((Merge:\s+(?<MERGE_A>[a-z0-9]+)\s+(?<MERGE_B>[a-z0-9]+)\r?\n)?)";
constexpr const char* AUTHOR_PATTERN = R"(Author:\s+(?<AUTHOR_NAME>.+)\s+\<(?<AUTHOR_EMAIL>.*)\>\r?\n)";
constexpr const char* DATE_PATTERN = R"(Date:\s+(?<DATE>.+?)\r?\n)";
constexpr const char* TITLE_PATTERN = R"(\s{4}\s*(?<TITLE>.+?)\r?\n)";
constexpr const char* OPTIONAL_EMPTY_LINE_PATTERN = R"((\s*\r?\n)?)";
constexpr const char* OPTIONAL_MESSAGE_PATTERN = R"((\s{4}\s*(?<MESSAGE>.*?)\r?\n)?)";

constexpr std::string_view SYMBOL_NAME = "SYMBOL", FILE_NAME = "FILE";
constexpr std::string_view REGEX_PATTERN = R"(^\s*(?<SYMBOL>[a-z\?]+)\s+(?<FILE>[\S ]+)\s*$)";

/// By `FileStatus`.
constexpr std::string_view SYMBOLS[] = {"\uFFFD", "M", "A", "D", "R", "C", "??"};

const Regex& CommitRegex() {
    static const std::string COMMIT_PATTERN = std::string(COMMIT_HASH_PATTERN) + OPTIONAL_MERGE_PATTERN +
                                              AUTHOR_PATTERN + DATE_PATTERN + TITLE_PATTERN +
                                              OPTIONAL_EMPTY_LINE_PATTERN + OPTIONAL_MESSAGE_PATTERN;
    static const Regex REGEX(COMMIT_PATTERN, Regex::Options::IgnoreCase);
    return REGEX;
}

/// Empty if git is missing or fails.
std::string AskGit(const std::string& folder, const std::string& arguments) {
    try {
        const auto result = Process::ProcessUtility::RunProcess("git", arguments, folder);
        return result.ExitCode == 0 ? result.Output.value_or("") : "";
    } catch (const Process::StartError&) {
        return "";
    }
}

}  // namespace

void GitAuthor::Describe(TypeBuilder<GitAuthor>& type) {
    type.Field("email", &GitAuthor::email);
    type.Field("name", &GitAuthor::name);
}

std::string GitAuthor::ToString() const { return fmt::format("{0} <{1}>", name, email); }

void GitMerge::Describe(TypeBuilder<GitMerge>& type) {
    type.Field("hashA", &GitMerge::hashA);
    type.Field("hashB", &GitMerge::hashB);
}

std::string GitMerge::ToString() const { return fmt::format("{0} {1}", hashA, hashB); }

void GitCommit::Describe(TypeBuilder<GitCommit>& type) {
    type.Field("message", &GitCommit::message);
    type.Field("title", &GitCommit::title);
    type.Field("date", &GitCommit::date);
    type.Field("author", &GitCommit::author);
    type.Field("merge", &GitCommit::merge);
    type.Field("commitHash", &GitCommit::commitHash);
}

std::vector<GitCommit> GitCommit::ParseMany(std::string_view value) {
    std::vector<GitCommit> commits;
    for (const Regex::Match& match : CommitRegex().FindAll(value)) commits.push_back(FromMatch(match));
    return commits;
}

std::optional<GitCommit> GitCommit::Parse(std::string_view value) {
    const auto match = CommitRegex().Find(value);
    return match ? std::optional(FromMatch(*match)) : std::nullopt;
}

GitCommit GitCommit::FromMatch(const Regex::Match& match) {
    GitCommit commit;
    commit.commitHash = match[COMMIT_HASH_NAME];
    if (match.Has(MERGE_A) && match.Has(MERGE_B)) commit.merge = GitMerge{match[MERGE_A], match[MERGE_B]};
    commit.author = {match[AUTHOR_NAME], match[AUTHOR_EMAIL_NAME]};
    commit.date = Text::DateTime::Parse(match[DATE_NAME]);
    commit.title = match[TITLE_NAME];
    commit.message = match[MESSAGE_NAME];
    return commit;
}

std::string GitCommit::FullMessage() const {
    return title.empty() || message.empty() ? title + message : fmt::format("{0}\r\n{1}", title, message);
}

Revision GitCommit::ToRevision(std::string index) const {
    return {commitHash, std::move(index), ShortCommitHash(), date, author.Name(), FullMessage()};
}

std::string GitCommit::ToString() const {
    const std::string body = message.empty() ? "" : fmt::format("\r\n\r\n    {0}", message);
    return fmt::format("commit {0}\r\nAuthor: {1} <{2}>\r\nDate:   {3}\r\n\r\n    {4}{5}\r\n", commitHash,
                       author.Name(), author.Email(), date.ToString("s"), title, body);
}

GitFileStatusRecord::ParseException::ParseException(std::string_view line) : Error(fmt::format(FORMAT, line)) {}

GitFileStatusRecord GitFileStatusRecord::Parse(std::string_view line) {
    static const Regex REGEX(REGEX_PATTERN, Regex::Options::IgnoreCase);
    const auto match = REGEX.Find(line);
    if (!match) throw ParseException(line);
    return {(*match)[FILE_NAME], GitFileStatusUtility::FromSymbol((*match)[SYMBOL_NAME])};
}

std::string GitFileStatusRecord::ToString() const {
    return fmt::format("{0:<2} {1}", GitFileStatusUtility::ToSymbol(Status).value_or(""), FilePath);
}

std::optional<std::string_view> GitFileStatusUtility::ToSymbol(FileStatus status) {
    const auto index = static_cast<std::size_t>(status);
    return index < std::size(SYMBOLS) ? std::optional(SYMBOLS[index]) : std::nullopt;
}

FileStatus GitFileStatusUtility::FromSymbol(std::string_view symbol) {
    const auto* found = std::ranges::find(SYMBOLS, symbol);
    return found == std::end(SYMBOLS) ? FileStatus::Unknown : static_cast<FileStatus>(found - SYMBOLS);
}

RepositoryRevision ReadCheckout(const std::string& folder, std::string name, std::string version) {
    RepositoryRevision checkout{std::move(name), std::move(version)};
    // Git would otherwise describe any repository that a mere copy of the sources lies in.
    if (!Files::Exists(folder + "/.git")) return checkout;

    // The options undo whatever layout the user has configured.
    const auto commit = GitCommit::Parse(
        AskGit(folder,
               "log -1 --pretty=medium --date=default --no-abbrev-commit --no-decorate --no-color --no-notes "
               "--no-show-signature --encoding=UTF-8"));
    if (!commit) return checkout;

    checkout.revision = commit->ToRevision(std::string(Text::Trim(AskGit(folder, "rev-list --count HEAD"))));
    for (const std::string& line : Text::NonEmptyLines(AskGit(folder, "--no-optional-locks status --porcelain"))) {
        checkout.fileChanges.push_back(GitFileStatusRecord::Parse(line).ToFileRecord());
    }
    return checkout;
}

}  // namespace VelmoraCore::Versioning::Git
