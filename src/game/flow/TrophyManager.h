#pragma once

#include "game/flow/TrophyPlatforms.h"

namespace Trophies {

/// Keeps trophy progress in the saved game and passes it on to the platform. There is one for the whole run.
class TrophyManager : public engine::Component {
public:
    engine::Ref<TrophySet> _trophySet;

    static void Describe(engine::TypeBuilder<TrophyManager>& type);

    /// The start-up hook, for after the first scene has loaded.
    static void InitializeOnLoad();
    static ITrophyPlatform& TrophyPlatform();

    /// Changes nothing for a missing or unknown trophy, or before there is a manager.
    static Task AddProgress(engine::Ref<TrophyAsset> trophy, int amount);

private:
    void Initialize();

    static inline engine::Ref<TrophyManager> _instance;

    std::unique_ptr<ITrophyPlatform> _trophyPlatform;
    std::unique_ptr<LocalTrophyPlatform> _localTrophyPlatform;
};

}  // namespace Trophies
