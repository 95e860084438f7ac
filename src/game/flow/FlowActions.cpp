/*
 * Lets states trigger saving, loading, pause blocking and trophy progress when they are entered.
 * Each action hands over to a static function and keeps nothing but its own settings.
 */
#include "game/flow/FlowActions.h"

#include "game/flow/PauseMenu.h"
#include "game/flow/SavingAndLoading.h"
#include "game/flow/TrophyManager.h"

using namespace engine;

void GameLoad::OnEnter() { SavingAndLoading::GameLoad(); }
void SaveLevelLoad::OnEnter() { SavingAndLoading::LoadScene(); }
void SwitchedALampOn::OnEnter() { SavingAndLoading::SwitchedALampOn(Owner()); }
void WatchedCredits::OnEnter() { SavingAndLoading::WatchedtheCredits(); }

void BlockPause::Describe(TypeBuilder<BlockPause>& type) {
    type.Base<StateAction>();
    type.Field("blockit", &BlockPause::blockit);
}

void BlockPause::OnEnter() { PauseMenu::BlockPausing(blockit); }

namespace Trophies {

void ScriptedTrophyProgression::Describe(TypeBuilder<ScriptedTrophyProgression>& type) {
    type.Base<StateAction>();
    type.Field("trophy", &ScriptedTrophyProgression::trophy);
}

void ScriptedTrophyProgression::OnEnter() {
    if (IsValid()) TrophyManager::AddProgress(trophy, 1);
    // This runs for a refused trophy too, so the action finishes either way.
    Finish();
}

bool ScriptedTrophyProgression::IsValid() const {
    constexpr int ClosedToScripts = 8;
    // The trophy is tested first, so an unset one is refused before its ID is read.
    return trophy && trophy->ID().Internal != ClosedToScripts;
}

}  // namespace Trophies
