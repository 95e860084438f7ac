/*
 * Writes changed values to disk from three triggers that the constructor hooks up: a check on each
 * frame, the quit, and each scene load.
 */
#include "game/flow/Save.h"

#include "core/events/Updater.h"
#include "engine/assets/Scenes.h"
#include "engine/scene/Time.h"

using namespace engine;
using namespace VelmoraCore::Persistence;
using VelmoraCore::Utility::Updater;

Save::Save() {
    Updater::FrameEvent += {this, &Save::SaveWhenDue};
    Updater::QuitEvent += {this, &Save::SaveToDisk};
    Scenes::OnLoaded([this](int) { SaveToDisk(); });
}

PreferencesStorage Save::GetStorage() { return PreferencesStorage(DataLocality::Roaming); }

void Save::SaveToDisk() {
    Language.SaveIfDirty();
    Gamma.SaveIfDirty();
    LampsFound.SaveIfDirty();
    SavedLevel.SaveIfDirty();
    Brightness.SaveIfDirty();
    Volume.SaveIfDirty();
    VolumeDamp.SaveIfDirty();
    VibrationEnabled.SaveIfDirty();
    WatchedCredits.SaveIfDirty();
    Trophies.SaveIfDirty();
}

void Save::FlushToDisk() {
    SaveToDisk();
    _lastSaveTime = Time::Now();
}

void Save::SaveWhenDue() {
    // The interval counts from the last `FlushToDisk`, so a save made by a scene load does not
    // push back the next timed one.
    if (Time::Now() > _lastSaveTime + SaveInterval) FlushToDisk();
}
