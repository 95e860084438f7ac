#pragma once

#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"

/// Makes the preference store forget what it has in memory and read its file, as at the next start.
inline void RereadPreferences() {
    const std::string folder = engine::Files::UserFolder();
    engine::Files::SetUserFolder(folder + "/elsewhere");
    engine::Preferences::Has("");
    engine::Files::SetUserFolder(folder);
}
