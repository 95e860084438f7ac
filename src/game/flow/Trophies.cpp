/*
 * Describes trophy definitions and saved progress to the serializer, and turns the list of records
 * into stored data and back. SavedTrophies goes through ReadRecords and WriteRecords, while the
 * records inside it use LocalTrophy's own description. The names given to Field are the keys of
 * the stored data, so renaming one cuts it off from what was saved under the old name.
 */
#include "game/flow/Trophies.h"

#include <fmt/core.h>

#include "engine/types/Data.h"
#include "engine/types/Serializer.h"

using namespace engine;

namespace Trophies {
namespace {

void ReadRecords(const Data& data, SavedTrophies& saved) {
    saved._trophies = std::make_shared<SavedTrophies::List>();
    for (const Data& record : data["_trophies"].Elements()) {
        saved._trophies->push_back(std::make_shared<LocalTrophy>(record.As<LocalTrophy>()));
    }
}

Json WriteRecords(const SavedTrophies& saved) {
    Json stored = Json::Object();
    Json& list = stored.Set("_trophies", Json::Array());
    // A null list is stored as an empty array, which ReadRecords turns into an empty list rather
    // than a null one.
    if (!saved._trophies) return stored;
    for (const auto& record : *saved._trophies) list.Append(Serializer::Write(TypeOf<LocalTrophy>(), record.get()));
    return stored;
}

}  // namespace

void TrophyID::Describe(TypeBuilder<TrophyID>& type) {
    type.Field("Internal", &TrophyID::Internal);
    type.Field("PS5", &TrophyID::PS5);
    type.Field("PS4", &TrophyID::PS4);
}

void TrophyAsset::Describe(TypeBuilder<TrophyAsset>& type) {
    type.Field("_name", &TrophyAsset::_name);
    type.Field("_progressMax", &TrophyAsset::_progressMax);
    type.Field("_trophyID", &TrophyAsset::_trophyID);
    type.Field("_platformID", &TrophyAsset::_trophyID);  // Its name in older assets.
}

void TrophySet::Describe(TypeBuilder<TrophySet>& type) { type.Field("_trophies", &TrophySet::_trophies); }

void LocalTrophy::Describe(TypeBuilder<LocalTrophy>& type) {
    type.Field("_progressMax", &LocalTrophy::_progressMax);
    type.Field("_progress", &LocalTrophy::_progress);
    type.Field("_name", &LocalTrophy::_name);
    type.Field("_id", &LocalTrophy::_trophyID);
}

std::string LocalTrophy::ToString() const { return fmt::format("[{0}: {1}/{2}]", _name, _progress, _progressMax); }

void SavedTrophies::Describe(TypeBuilder<SavedTrophies>& type) {
    type.ReadWith<&ReadRecords>();
    type.WriteWith<&WriteRecords>();
    type.CopyWhole();
}

int SavedTrophies::GetHashCode() const {
    if (!_trophies) return 0;
    unsigned hash = 0;
    for (const auto& record : *_trophies) {
        // The order of the records counts, and unsigned sums may wrap. Id 3 with progress 5, then
        // id 7 with progress 2, give 5 ^ 3 = 6 and 2 ^ (6 + 7) = 15.
        hash = static_cast<unsigned>(record->Progress()) ^ (hash + static_cast<unsigned>(record->ID().Internal));
    }
    return static_cast<int>(hash);
}

}  // namespace Trophies
