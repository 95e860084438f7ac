/*
 * Keeps trophy progress in the saved game, and gives the other platforms tasks that succeed or
 * fail at once. LocalTrophyPlatform merges the trophy set into the stored list and maps asset
 * instances to the same record objects. A record found by TryGetTrophy is therefore the stored
 * one, and AddProgress changes it in place.
 */
#include "game/flow/TrophyPlatforms.h"

#include <algorithm>

#include "core/storage/ValueStore.h"

using namespace engine;

namespace Trophies {
namespace {

Task Completed() {
    return RunAsTask([] {});
}

Task NotImplemented() {
    return RunAsTask([] { throw Error("The console's trophy service is not implemented"); });
}

}  // namespace

Task RunAsTask(const std::function<void()>& work) {
    // Holding `work` by reference is enough because the task runs before this returns. An
    // exception waits in the future until get() throws it again; otherwise the result is true.
    std::packaged_task<bool()> task([&] { return work(), true; });
    task();
    return task.get_future();
}

std::span<const std::shared_ptr<LocalTrophy>> LocalTrophyPlatform::Trophies() const {
    if (const auto& records = _savedTrophies.Value().Trophies()) return *records;
    return {};
}

bool LocalTrophyPlatform::TryGetTrophy(const TrophyAsset& asset, std::shared_ptr<LocalTrophy>& trophy) const {
    const auto found = _trophyMap.find(asset.InstanceId());
    trophy = found == _trophyMap.end() ? nullptr : found->second;
    return trophy != nullptr;
}

Task LocalTrophyPlatform::Initialize(const TrophySet& trophySet) {
    return RunAsTask([&] {
        auto records = _savedTrophies.Value().Trophies();
        if (!records) records = std::make_shared<SavedTrophies::List>();
        for (const Ref<TrophyAsset>& asset : trophySet.Trophies()) Merge(*asset, *records);
        // A list created above reaches the store only here; an existing one has already been
        // changed in place.
        _savedTrophies.SetValue({records});
    });
}

void LocalTrophyPlatform::Merge(const TrophyAsset& asset, SavedTrophies::List& records) {
    const auto trophy = std::make_shared<LocalTrophy>(asset);
    bool wasSaved = false;
    for (auto& record : records) {
        // The loop goes on after a match, so records with the same id all become this one object,
        // with the progress of the last: 3 and then 5 leave 5.
        if (record->ID() != asset.ID()) continue;
        trophy->SetProgress(record->Progress());
        record = trophy;
        wasSaved = true;
    }
    if (!wasSaved) records.push_back(trophy);
    _trophyMap[asset.InstanceId()] = trophy;
}

Task LocalTrophyPlatform::AddProgress(LocalTrophy& trophy, int amount) {
    return RunAsTask([&] {
        // Summed in 64 bits so that it cannot overflow before the cap: 8 plus 5 with a maximum of
        // 10 gives 10.
        const std::int64_t sum = std::int64_t{trophy.Progress()} + amount;
        trophy.SetProgress(static_cast<int>(std::min<std::int64_t>(sum, trophy.ProgressMax())));
        // The change lies inside the shared list, so the store's value still compares equal and
        // the save has to be requested.
        _savedTrophies.Save();
    });
}

Task EmptyTrophyPlatform::Initialize(const TrophySet&) { return Completed(); }
Task EmptyTrophyPlatform::AddProgress(LocalTrophy&, int) { return Completed(); }

Task ConsoleTrophyPlatform::Initialize(const TrophySet&) { return NotImplemented(); }
Task ConsoleTrophyPlatform::AddProgress(LocalTrophy&, int) { return NotImplemented(); }

void PS5Activity::Describe(TypeBuilder<PS5Activity>& type) { type.Field("_activityId", &PS5Activity::_activityId); }

void Describe(TypeBuilder<ActivityProgress>& type) {
    using enum ActivityProgress;
    type.Values({{"Started", Started}, {"Ended", Ended}, {"Terminate", Terminate}});
}

void ActivityActivator::Describe(TypeBuilder<ActivityActivator>& type) {
    type.Field("_activity", &ActivityActivator::_activity);
    type.Field("_activityProgress", &ActivityActivator::_activityProgress);
}

void PlatformMetadata::Describe(TypeBuilder<PlatformMetadata>& type) {
    type.Field("Key", &PlatformMetadata::Key);
    type.Field("Value", &PlatformMetadata::Value);
}

}  // namespace Trophies
