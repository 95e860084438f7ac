#pragma once

#include "core/versioning/Metadata.h"
#include "core/versioning/RepositoryRevision.h"
#include "core/versioning/SerializableDateTime.h"
#include "engine/assets/Asset.h"

namespace VelmoraCore::Versioning {

/// What this build is. The build writes it as a resource; the static accessors read that one, and give their
/// "Unknown" text where it is missing or a field is blank.
class Version : public engine::Asset {
public:
    static constexpr std::string_view VERSION_RESOURCE_PATH = "Version/Version";
    static constexpr std::string_view DEFAULT_PRODUCT_NAME = "Unknown Product";
    static constexpr std::string_view DEFAULT_COMPANY_NAME = "Unknown Company";
    static constexpr std::string_view DEFAULT_BUILD_TARGET = "Unknown Build Target";
    static constexpr std::string_view DEFAULT_SCRIPTING_DEFINE_SYMBOLS = "Unknown Scripting Define Symbols";
    static constexpr std::string_view DEFAULT_ENGINE_VERSION_NAME = "Unknown Lanternwing Engine Version";
    static constexpr std::string_view DEFAULT_VERSION_NAME = "Unknown Version";
    static constexpr std::string_view DEFAULT_PERSISTENCE_VERSION_NAME = "Unknown Persistence Version";
    static constexpr std::string_view DEFAULT_BUILD_TIME = "Unknown Build Time";
    static constexpr std::string_view DEFAULT_BUILD_HOST = "Unknown Host";
    /// Builds further apart than this are never equal.
    static constexpr double MAX_WAIT_HOURS = 2.0;

    std::string productName, companyName, buildTarget, scriptingDefineSymbols;
    std::string engineVersionName, versionName, persistenceVersionName;
    SharedRevision primaryRevision;
    std::vector<SharedRevision> packageRevisions;
    Utility::SerializableDateTime buildTime;  ///< In UTC.
    std::string buildHost;
    Persistence::Metadata metadata;

    static void Describe(engine::TypeBuilder<Version>& type);

    /// Empty if the resource is missing.
    static engine::Ref<Version> GetVersion();

    static std::string ProductName();
    static std::string CompanyName();
    static std::string BuildTarget();
    /// May be empty.
    static std::string ScriptingDefineSymbols();
    static std::string EngineVersionName();
    static std::string VersionName();
    static std::string PersistenceVersionName();
    /// Null if it is not known.
    static SharedRevision RepositoryRevision();
    static std::vector<SharedRevision> PackageRevisions();
    static std::string Revision();
    static Text::DateTime BuildTime();
    static std::string BuildTimeString();
    static std::string BuildHost();
    /// Never null: a new empty map unless the resource names its build host.
    static std::shared_ptr<Persistence::Metadata> Metadata();

    /// The same product, target, version, revision object and host, built at about the same time.
    static bool Equals(const Version& a, const Version& b);
    bool Equals(const Version& other) const { return Equals(*this, other); }
    static bool DateTimesWithinLimit(Text::DateTime a, Text::DateTime b, double limitHours);

    void SetVersion(std::string product, std::string company, std::string target, std::string defineSymbols,
                    std::string engineVersion, std::string version, std::string persistenceVersion,
                    SharedRevision primary, std::vector<SharedRevision> packages, Text::DateTime time, std::string host,
                    const Persistence::Metadata& entries);

    /// A report of this asset's fields as they stand, with the packages and metadata of the running build.
    std::string ToVersionString() const;
    std::string GetPrefixedPackageRevisions(std::string_view prefix) const;

private:
    static engine::Ref<Version> instance;
};

}  // namespace VelmoraCore::Versioning
