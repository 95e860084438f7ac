#pragma once

#include <string>
#include <vector>

#include "engine/types/Object.h"

namespace engine {
class Fader;
class StateMachine;
}  // namespace engine

/// Follows the hints of a level while it is played: each must show in full on her way to its step, before that step is
/// done; of those that are done, each is done in the order in which it first showed; and no two show at once. A hint
/// is an object made from the `hint` prefab.
class HintWatch {
public:
    /// Looks once, after a frame. It follows the hints of the scene that runs at its first look, until that scene goes.
    void Look();

    /// One line for each way in which the hints went wrong, among them the hints that never showed.
    std::vector<std::string> Faults() const;

private:
    struct Hint {
        engine::Ref<engine::StateMachine> machine;
        engine::Ref<engine::Fader> screen;
        std::string name;          ///< Its text's key and where it stands.
        int firstNear = -1;        ///< The look at which she first came within its radius.
        int doneAt = -1;           ///< The look at which its step was done.
        bool shownInFull = false;  ///< Before it was done.
    };

    void FindHints();
    void Follow(Hint& hint);
    void FaultsOfOrder(std::vector<std::string>& faults) const;

    std::vector<Hint> hints;
    std::vector<std::string> overlaps;
    int looks = 0;
};
