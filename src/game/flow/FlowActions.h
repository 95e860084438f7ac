#pragma once

#include "engine/scripting/StateAction.h"

// How scene scripts drive the game's flow. Each acts once as its state is entered. Only the trophy action finishes;
// a state that holds one of the others is left by its other transitions.

class GameLoad : public engine::StateAction {
public:
    void OnEnter() override;
};

class SaveLevelLoad : public engine::StateAction {
public:
    void OnEnter() override;
};

class BlockPause : public engine::StateAction {
public:
    bool blockit = false;

    static void Describe(engine::TypeBuilder<BlockPause>& type);

    void OnEnter() override;
};

/// The machine's own object is the lamp.
class SwitchedALampOn : public engine::StateAction {
public:
    void OnEnter() override;
};

class WatchedCredits : public engine::StateAction {
public:
    void OnEnter() override;
};

namespace Trophies {

class TrophyAsset;

class ScriptedTrophyProgression : public engine::StateAction {
public:
    engine::Ref<TrophyAsset> trophy;

    static void Describe(engine::TypeBuilder<ScriptedTrophyProgression>& type);

    void OnEnter() override;

private:
    bool IsValid() const;
};

}  // namespace Trophies
