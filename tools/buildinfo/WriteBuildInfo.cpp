// Writes the resource that `Version` reads.

#include <unistd.h>

#include <ctime>

#include "core/versioning/Git.h"
#include "core/versioning/Version.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/types/Serializer.h"

using namespace engine;
using namespace VelmoraCore;
using Versioning::Version;

namespace {

constexpr const char* CompanyName = "The Lanternwing developers";
/// Raise it when saves change in a way that older builds cannot read.
constexpr const char* PersistenceVersion = "1";

// The values index the command line after the program name, in the order of the usage text.
// `FirstMetadata` doubles as the number of required arguments, so a new required one goes in
// before it.
enum Argument { GeneratedFolder, SourceFolder, Product, VersionName, Target, Symbols, FirstMetadata };

std::string HostName() {
    char name[256] = {};
    // One byte is held back from the call, so the zeroed array still ends in a terminator when a
    // long name fills the rest.
    gethostname(name, sizeof name - 1);
    return name;
}

/// A checkout that cannot be read is no reason to fail the build.
Versioning::SharedRevision PrimaryRevision(const std::vector<std::string>& arguments) {
    try {
        auto checkout =
            Versioning::Git::ReadCheckout(arguments[SourceFolder], arguments[Product], arguments[VersionName]);
        // A checkout that was read but has no revision falls through to the null result without a
        // warning; only an `Error` logs one.
        if (checkout.revision) return std::make_shared<Versioning::RepositoryRevision>(std::move(checkout));
    } catch (const Error& error) {
        Log::Warning("The build will have no revision: {}", error.what());
    }
    return nullptr;
}

/// A key without a value is a flag.
void AddEntries(std::span<const std::string> entries, Persistence::Metadata& metadata) {
    for (const std::string& entry : entries) {
        // The first equals sign splits the entry, so "FLAGS=a=b" gives the key "FLAGS" and the
        // value "a=b". "FLAGS=" has an empty text as its value and is not a flag.
        const std::size_t equals = entry.find('=');
        if (equals == std::string::npos) metadata.Add(entry, true);
        else metadata.Add(entry.substr(0, equals), entry.substr(equals + 1));
    }
}

std::string AssetText(const std::vector<std::string>& arguments) {
    Persistence::Metadata metadata;
    // Needs at least `FirstMetadata` arguments, which `main` checks before it calls. With exactly
    // that many the span is empty and no metadata is added.
    AddEntries(std::span(arguments).subspan(FirstMetadata), metadata);

    // The engine is released with the game, and has its version.
    Version version;
    version.SetVersion(arguments[Product], CompanyName, arguments[Target], arguments[Symbols], arguments[VersionName],
                       arguments[VersionName], PersistenceVersion, PrimaryRevision(arguments), {},
                       Text::DateTime::FromUnixTime(std::time(nullptr)), HostName(), metadata);

    Json asset = Serializer::Write(TypeOf<Version>(), &version);
    asset.Set("type", TypeOf<Version>().FullName());
    return asset.Dump(true);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // The exit code is 2 for a wrong call and 1 for a resource that could not be written.
    if (arguments.size() < FirstMetadata) {
        Log::Error("usage: write_build_info GENERATED SOURCES PRODUCT VERSION TARGET SYMBOLS [KEY=VALUE...]");
        return 2;
    }
    const std::string path =
        fmt::format("{}/resources/{}.json", arguments[GeneratedFolder], Version::VERSION_RESOURCE_PATH);
    if (Files::Replace(path, AssetText(arguments))) return 0;
    Log::Error("Could not write {}", path);
    return 1;
}
