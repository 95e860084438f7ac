/*
 * Enters the updater component and the date, version, revision and file record types in the
 * engine's type registry, under the one name `VelmoraCore`.
 */
#include "core/RegisterTypes.h"

#include "core/events/Updater.h"
#include "core/versioning/Version.h"
#include "engine/types/TypeRegistry.h"

namespace core {

void RegisterTypes() {
    using namespace VelmoraCore;
    engine::TypeRegistry registry("VelmoraCore");
    registry.Add<Utility::Updater, Utility::SerializableDateTime, Text::DateTime>();
    registry.Add<Versioning::Version, Versioning::RepositoryRevision, Versioning::Revision, Versioning::FileRecord>();
}

}  // namespace core
