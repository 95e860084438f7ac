#pragma once

#include "core/storage/PreferencesStorage.h"
#include "core/storage/ValueStore.h"
#include "game/flow/LampSaver.h"
#include "game/flow/Trophies.h"

/// Everything that is kept between runs. Changes stay in memory until the next scene load, the quit, or the timed
/// save. The game reaches it only through `SavingAndLoading`. It must outlive the engine, whose events it hears.
class Save {
    template <class T> using ValueStore = VelmoraCore::Persistence::ValueStore<T>;

    // Ahead of the values, which read themselves from it.
    VelmoraCore::Persistence::PreferencesStorage storage = GetStorage();
    VelmoraCore::Persistence::ValueStoreOptions options{.AutoSave = false, .WriteDefaults = false, .Storage = &storage};

public:
    static constexpr float SaveInterval = 30;

    ValueStore<std::string> Language{"Language", GetDefaultLanguage(), options};
    ValueStore<int> Gamma{"Gamma", options};
    ValueStore<LampSaver> LampsFound{"LampsFound", options};
    ValueStore<int> SavedLevel{"SavedLevel", options};  ///< The highest level entered; -1 after a reset.
    ValueStore<int> Brightness{"Brightness", options};
    ValueStore<int> Volume{"Volume", options};            ///< Nothing changes it; the setting is `VolumeDamp`.
    ValueStore<float> VolumeDamp{"VolumeDamp", options};  ///< The share of the master volume that is taken away.
    ValueStore<bool> VibrationEnabled{"VibrationEnabled", true, options};
    ValueStore<bool> WatchedCredits{"WatchedCredits", options};
    ValueStore<::Trophies::SavedTrophies> Trophies{"Trophies", options};

    Save();
    Save(const Save&) = delete;
    Save& operator=(const Save&) = delete;

    static VelmoraCore::Persistence::PreferencesStorage GetStorage();
    static std::string GetDefaultLanguage() { return "en"; }

    /// Writes the values that have changed.
    void SaveToDisk();
    /// The same, and the wait for the timed save begins again.
    void FlushToDisk();

private:
    void SaveWhenDue();

    float _lastSaveTime = 0;
};
