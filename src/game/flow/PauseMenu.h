#pragma once

#include "engine/scene/Component.h"

/// The in-level menu. Pausing is only a flag: time runs on, and whatever must stop reads `Paused`.
class PauseMenu : public engine::Component {
public:
    static inline bool Paused = false;
    static inline bool PausingIsBlocked = false;

    static bool SceneHasMenu(int buildIndex);
    static void BlockPausing(bool blockit) { PausingIsBlocked = blockit; }
};
