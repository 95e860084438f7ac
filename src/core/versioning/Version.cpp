/*
 * Tells what build is running, from one asset that is loaded on first use and kept in `instance`.
 * The static accessors go through `TextOr` or `FieldOr`, which fetch that asset and supply a
 * fallback. `SetVersion` fills an asset, `Equals` compares two of them, and `ToVersionString`
 * turns one into a report.
 */
#include "core/versioning/Version.h"

#include <fmt/core.h>

using namespace engine;

namespace VelmoraCore::Versioning {
namespace {

// Takes a pointer to member, so that one test serves each text field. A blank field counts as
// missing and gives the fallback.
std::string TextOr(std::string Version::*field, std::string_view fallback) {
    const Version* version = Version::GetVersion().Get();
    return version && !Text::IsBlank(version->*field) ? version->*field : std::string(fallback);
}

// Unlike `TextOr`, this falls back only when the asset is missing; an empty field comes back as it
// stands. Without a given fallback the result is a default `T`, such as an empty list.
template <class T> T FieldOr(T Version::*field, T fallback = {}) {
    const Version* version = Version::GetVersion().Get();
    return version ? version->*field : fallback;
}

std::string Decorated(const SharedRevision& revision) {
    return revision ? revision->DecoratedRevision() : std::string(RepositoryRevision::UNKNOWN_REVISION);
}

}  // namespace

Ref<Version> Version::instance;

void Version::Describe(TypeBuilder<Version>& type) {
    type.Field("productName", &Version::productName);
    type.Field("companyName", &Version::companyName);
    type.Field("buildTarget", &Version::buildTarget);
    type.Field("scriptingDefineSymbols", &Version::scriptingDefineSymbols);
    type.Field("engineVersionName", &Version::engineVersionName);
    type.Field("versionName", &Version::versionName);
    type.Field("persistenceVersionName", &Version::persistenceVersionName);
    type.Field("primaryRevision", &Version::primaryRevision);
    type.Field("packageRevisions", &Version::packageRevisions);
    type.Field("buildTime", &Version::buildTime);
    type.Field("buildHost", &Version::buildHost);
    type.Field("metadata", &Version::metadata);
}

Ref<Version> Version::GetVersion() {
    // While `instance` is empty the load is tried again on each call; once it is set, the same
    // asset is returned from then on.
    if (!instance) instance = Resources::Load<Version>(VERSION_RESOURCE_PATH);
    return instance;
}

std::string Version::ProductName() { return TextOr(&Version::productName, DEFAULT_PRODUCT_NAME); }
std::string Version::CompanyName() { return TextOr(&Version::companyName, DEFAULT_COMPANY_NAME); }
std::string Version::BuildTarget() { return TextOr(&Version::buildTarget, DEFAULT_BUILD_TARGET); }
std::string Version::ScriptingDefineSymbols() {
    // Not `TextOr`: a build without symbols is a valid one, and its empty text must not turn into
    // the "Unknown" text.
    return FieldOr(&Version::scriptingDefineSymbols, std::string(DEFAULT_SCRIPTING_DEFINE_SYMBOLS));
}
std::string Version::EngineVersionName() { return TextOr(&Version::engineVersionName, DEFAULT_ENGINE_VERSION_NAME); }
std::string Version::VersionName() { return TextOr(&Version::versionName, DEFAULT_VERSION_NAME); }
std::string Version::PersistenceVersionName() {
    return TextOr(&Version::persistenceVersionName, DEFAULT_PERSISTENCE_VERSION_NAME);
}
SharedRevision Version::RepositoryRevision() { return FieldOr(&Version::primaryRevision); }
std::vector<SharedRevision> Version::PackageRevisions() { return FieldOr(&Version::packageRevisions); }
std::string Version::Revision() { return Decorated(RepositoryRevision()); }
Text::DateTime Version::BuildTime() { return FieldOr(&Version::buildTime).Date(); }
std::string Version::BuildHost() { return TextOr(&Version::buildHost, DEFAULT_BUILD_HOST); }

std::string Version::BuildTimeString() {
    const Text::DateTime time = BuildTime();
    // The zero date means that no time is known, because `Date` gives it for text that does not
    // parse.
    return time == Text::DateTime() ? std::string(DEFAULT_BUILD_TIME) : time.ToString("s");
}

std::shared_ptr<Persistence::Metadata> Version::Metadata() {
    Version* version = GetVersion().Get();
    // A blank host marks an asset that no build has filled in. The caller then gets a fresh map,
    // and what it writes there does not reach the asset; otherwise it gets the asset's own map.
    if (!version || Text::IsBlank(version->buildHost)) return std::make_shared<Persistence::Metadata>();
    // Not owning: the resource stays for the run.
    return {std::shared_ptr<void>(), &version->metadata};
}

bool Version::Equals(const Version& a, const Version& b) {
    // Because of the time limit this is not transitive: of builds made at hours 0, 1.5 and 3,
    // neighbours can be equal while the first and last are not. Do not use it to group or to key
    // builds.
    return a.productName == b.productName && a.buildTarget == b.buildTarget && a.versionName == b.versionName &&
           a.primaryRevision == b.primaryRevision && a.buildHost == b.buildHost &&
           DateTimesWithinLimit(a.buildTime, b.buildTime, MAX_WAIT_HOURS);
}

bool Version::DateTimesWithinLimit(Text::DateTime a, Text::DateTime b, double limitHours) {
    constexpr double SecondsPerHour = 3600;
    // The limit itself is outside: with a limit of 2, a gap of 5400 seconds is 1.5 hours and
    // passes, while 7200 seconds is 2.0 and fails. The cast comes before the division to keep the
    // fraction.
    return static_cast<double>(std::llabs(b.seconds - a.seconds)) / SecondsPerHour < limitHours;
}

void Version::SetVersion(std::string product, std::string company, std::string target, std::string defineSymbols,
                         std::string engineVersion, std::string version, std::string persistenceVersion,
                         SharedRevision primary, std::vector<SharedRevision> packages, Text::DateTime time,
                         std::string host, const Persistence::Metadata& entries) {
    productName = std::move(product);
    companyName = std::move(company);
    buildTarget = std::move(target);
    scriptingDefineSymbols = std::move(defineSymbols);
    engineVersionName = std::move(engineVersion);
    versionName = std::move(version);
    persistenceVersionName = std::move(persistenceVersion);
    primaryRevision = std::move(primary);
    packageRevisions = std::move(packages);
    // Converts to text in `TIME_FORMAT`; what that format drops is not kept.
    buildTime = time;
    buildHost = std::move(host);
    metadata = entries;
}

std::string Version::ToVersionString() const {
    // In the ninth entry each package line brings its own line break, so the build time starts a
    // new line after them. With no packages the entry is the time alone.
    const std::string lines[] = {
        productName,
        companyName,
        "Platform: " + buildTarget,
        "Build Host: " + buildHost,
        "Lanternwing Engine: " + engineVersionName,
        "Version: " + versionName,
        "Persistence-Version: " + persistenceVersionName,
        "Revision: " + Decorated(primaryRevision),
        GetPrefixedPackageRevisions("  ") + buildTime.ToString("s"),
        "Metadata:" + Metadata()->ToString(),
    };
    std::string report;
    for (const std::string& line : lines) report += line + '\n';
    return report;
}

std::string Version::GetPrefixedPackageRevisions(std::string_view prefix) const {
    std::string lines;
    for (const SharedRevision& package : PackageRevisions()) {
        // Null entries are left out, so there may be fewer lines than packages.
        if (package) lines += fmt::format("{}{}\r\n", prefix, package->NamedDecoratedRevision());
    }
    return lines;
}

}  // namespace VelmoraCore::Versioning
