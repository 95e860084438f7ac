/*
 * Creates the manager from its prefab and sends progress first to the saved game, then to the
 * platform. InitializeOnLoad has to come first, because the static methods work through the
 * instance it sets. AddProgress finds its records in the map that the local platform fills during
 * Initialize.
 */
#include "game/flow/TrophyManager.h"

#include "engine/assets/Prefab.h"
#include "game/flow/SavingAndLoading.h"

using namespace engine;

namespace Trophies {

void TrophyManager::Describe(TypeBuilder<TrophyManager>& type) { type.Field("_trophySet", &TrophyManager::_trophySet); }

void TrophyManager::InitializeOnLoad() {
    _instance = Instantiate(*Resources::Load<Prefab>("TrophyManager")).GetComponent<TrophyManager>();
    RunAsTask([] { _instance->Initialize(); });
}

void TrophyManager::Initialize() {
    KeepAcrossScenes(Owner());
    _localTrophyPlatform = std::make_unique<LocalTrophyPlatform>(SavingAndLoading::SavedTrophies());
    _trophyPlatform = std::make_unique<EmptyTrophyPlatform>();
    _localTrophyPlatform->Initialize(*_trophySet).get();
    _trophyPlatform->Initialize(*_trophySet).get();
}

ITrophyPlatform& TrophyManager::TrophyPlatform() { return *_instance->_trophyPlatform; }

Task TrophyManager::AddProgress(Ref<TrophyAsset> trophy, int amount) {
    return RunAsTask([&] {
        LocalTrophyPlatform& local = *_instance->_localTrophyPlatform;
        std::shared_ptr<LocalTrophy> record;
        if (!local.TryGetTrophy(*trophy, record)) return;
        // get() rethrows what the task caught, so the platform is not told if the save fails. The
        // record it receives already holds the new progress.
        local.AddProgress(*record, amount).get();
        TrophyPlatform().AddProgress(*record, amount).get();
    });
}

}  // namespace Trophies
