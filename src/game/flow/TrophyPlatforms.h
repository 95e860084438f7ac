#pragma once

#include <future>

#include "engine/scene/Component.h"
#include "game/flow/Trophies.h"

namespace VelmoraCore::Persistence {
template <class T> class ValueStore;
}

namespace Trophies {

/// A console's service answers later. On this platform every task is over by the time it is returned.
using Task = std::future<bool>;

/// Runs `work` now. What it throws stays in the task.
Task RunAsTask(const std::function<void()>& work);

/// A place where trophy progress is kept.
class ITrophyPlatform {
public:
    virtual ~ITrophyPlatform() = default;

    virtual Task Initialize(const TrophySet& trophySet) = 0;
    virtual Task AddProgress(LocalTrophy& trophy, int amount) = 0;
};

/// The saved game.
class LocalTrophyPlatform final : public ITrophyPlatform {
public:
    using Store = VelmoraCore::Persistence::ValueStore<SavedTrophies>;

    explicit LocalTrophyPlatform(Store& savedTrophies) : _savedTrophies(savedTrophies) {}

    std::span<const std::shared_ptr<LocalTrophy>> Trophies() const;
    bool TryGetTrophy(const TrophyAsset& asset, std::shared_ptr<LocalTrophy>& trophy) const;

    /// Names and maxima come from the set, progress from the save. Records that the set does not know are kept.
    Task Initialize(const TrophySet& trophySet) override;
    /// Writes the save at once.
    Task AddProgress(LocalTrophy& trophy, int amount) override;

private:
    void Merge(const TrophyAsset& asset, SavedTrophies::List& records);

    Store& _savedTrophies;
    std::map<int, std::shared_ptr<LocalTrophy>> _trophyMap;  ///< By the asset's instance id.
};

/// For platforms that have no trophy service.
class EmptyTrophyPlatform final : public ITrophyPlatform {
public:
    Task Initialize(const TrophySet&) override;
    Task AddProgress(LocalTrophy&, int) override;
};

/// A console's service, which this build does not have: every task fails.
class ConsoleTrophyPlatform : public ITrophyPlatform {
public:
    Task Initialize(const TrophySet&) override;
    Task AddProgress(LocalTrophy&, int) override;
};

class PS4TrophyPlatform final : public ConsoleTrophyPlatform {};
class PS5TrophyPlatform final : public ConsoleTrophyPlatform {};

class PS5Activity : public engine::Asset {
public:
    static void Describe(engine::TypeBuilder<PS5Activity>& type);

    const std::string& ActivityId() const { return _activityId; }

private:
    std::string _activityId;
};

enum class ActivityProgress { Started, Ended, Terminate };

void Describe(engine::TypeBuilder<ActivityProgress>& type);

/// Marks a step of a console activity in a scene. It does nothing on this platform.
class ActivityActivator : public engine::Component {
public:
    engine::Ref<PS5Activity> _activity;
    ActivityProgress _activityProgress = ActivityProgress::Started;

    static void Describe(engine::TypeBuilder<ActivityActivator>& type);
};

struct PlatformMetadata {
    std::string Key, Value;

    static void Describe(engine::TypeBuilder<PlatformMetadata>& type);
};

}  // namespace Trophies
