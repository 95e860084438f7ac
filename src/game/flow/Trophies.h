#pragma once

#include "engine/assets/Asset.h"

namespace Trophies {

/// The game's own number for a trophy, which alone tells trophies apart, and those of the console services.
struct TrophyID {
    int Internal = 0, PS5 = 0, PS4 = 0;

    static void Describe(engine::TypeBuilder<TrophyID>& type);

    bool operator==(const TrophyID& other) const { return Internal == other.Internal; }
    int GetHashCode() const { return Internal; }
};

/// What a trophy's definition and its saved record have in common.
class ITrophy {
public:
    TrophyID ID() const { return _trophyID; }
    void SetID(TrophyID id) { _trophyID = id; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int Progress() const { return _progress; }
    void SetProgress(int progress) { _progress = progress; }
    int ProgressMax() const { return _progressMax; }
    void SetProgressMax(int progressMax) { _progressMax = progressMax; }

protected:
    TrophyID _trophyID;
    std::string _name;
    int _progress = 0, _progressMax = 0;
};

namespace TrophyExtensions {

inline bool IsProgressive(const ITrophy* trophy) { return trophy && trophy->ProgressMax() > 1; }
inline bool IsComplete(const ITrophy* trophy) { return trophy && trophy->Progress() >= trophy->ProgressMax(); }

}  // namespace TrophyExtensions

class TrophyAsset : public engine::Asset, public ITrophy {
public:
    static void Describe(engine::TypeBuilder<TrophyAsset>& type);

    const std::string& Name() const override { return ITrophy::Name(); }
    using ITrophy::SetName;
};

class TrophySet : public engine::Asset {
public:
    static void Describe(engine::TypeBuilder<TrophySet>& type);

    const std::vector<engine::Ref<TrophyAsset>>& Trophies() const { return _trophies; }

private:
    std::vector<engine::Ref<TrophyAsset>> _trophies;
};

/// The saved progress of one trophy.
class LocalTrophy : public ITrophy {
public:
    LocalTrophy() = default;
    explicit LocalTrophy(const TrophyAsset& asset) : ITrophy(asset) {}

    static void Describe(engine::TypeBuilder<LocalTrophy>& type);

    std::string ToString() const;
};

/// Copies share one list, and two values are equal only if they do: a change within the list makes nothing dirty.
struct SavedTrophies {
    using List = std::vector<std::shared_ptr<LocalTrophy>>;

    std::shared_ptr<List> _trophies;  ///< Null in the default value.

    static void Describe(engine::TypeBuilder<SavedTrophies>& type);

    const std::shared_ptr<List>& Trophies() const { return _trophies; }
    bool operator==(const SavedTrophies&) const = default;
    int GetHashCode() const;
};

}  // namespace Trophies
