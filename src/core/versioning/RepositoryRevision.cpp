#include "core/versioning/RepositoryRevision.h"

#include <fmt/core.h>

#include "core/text/Unicode.h"
#include "engine/types/Data.h"
#include "engine/types/Serializer.h"

using namespace engine;

namespace VelmoraCore::Versioning {
namespace {

void ReadShared(const Data& data, SharedRevision& shared) {
    shared = data.Raw().IsNull() ? nullptr : std::make_shared<RepositoryRevision>(data.As<RepositoryRevision>());
}

Json WriteShared(const SharedRevision& shared) {
    return shared ? Serializer::Write(TypeOf<RepositoryRevision>(), shared.get()) : Json();
}

}  // namespace

void Describe(TypeBuilder<FileStatus>& type) {
    using enum FileStatus;
    type.Values({{"Unknown", Unknown},
                 {"Modified", Modified},
                 {"Added", Added},
                 {"Deleted", Deleted},
                 {"Renamed", Renamed},
                 {"Copied", Copied},
                 {"Untracked", Untracked}});
}

void FileRecord::Describe(TypeBuilder<FileRecord>& type) {
    type.Field("file", &FileRecord::file);
    type.Field("fileStatus", &FileRecord::fileStatus);
}

void Revision::Describe(TypeBuilder<Revision>& type) {
    type.Field("identifier", &Revision::identifier);
    type.Field("index", &Revision::index);
    type.Field("shortIdentifier", &Revision::shortIdentifier);
    type.Field("date", &Revision::date);
    type.Field("author", &Revision::author);
    type.Field("message", &Revision::message);
}

std::string Revision::ToString() const {
    return fmt::format("{}\r\n{}\r\n{}\r\n{}\r\n{}", identifier, index, date.ToString("s"), author, message);
}

void RepositoryRevision::Describe(TypeBuilder<RepositoryRevision>& type) {
    type.Field("name", &RepositoryRevision::name);
    type.Field("version", &RepositoryRevision::version);
    type.Field("revision", &RepositoryRevision::revision);
    type.Field("fileChanges", &RepositoryRevision::fileChanges);
}

std::string RepositoryRevision::Name() const { return Text::IsBlank(name) ? std::string(UNKNOWN_NAME) : name; }
std::string RepositoryRevision::Version() const {
    return Text::IsBlank(version) ? std::string(UNKNOWN_VERSION) : version;
}

std::string RepositoryRevision::DecoratedRevision() const {
    if (!revision || Text::IsBlank(revision->shortIdentifier)) return std::string(UNKNOWN_REVISION);
    const std::string prefix = Text::IsBlank(revision->index) ? "" : fmt::format("R:{0} ", revision->index);
    const std::string suffix = Text::IsBlank(version) ? "" : fmt::format(" ({0})", version);
    return fmt::format("{0}SHA:{1}{2}{3}", prefix, revision->shortIdentifier, HasFileChanges() ? "+" : "", suffix);
}

std::string RepositoryRevision::NamedDecoratedRevision() const {
    return fmt::format("{0}: {1}", Name(), DecoratedRevision());
}

std::string RepositoryRevision::ToString() const {
    return fmt::format("{}\r\n{}\r\n{}", Name(), Version(),
                       revision ? revision->ToString() : std::string(UNKNOWN_REVISION));
}

void Describe(TypeBuilder<SharedRevision>& type) {
    type.ReadWith<ReadShared>();
    type.WriteWith<WriteShared>();
    type.CopyWhole();
}

}  // namespace VelmoraCore::Versioning
