#pragma once

#include "engine/types/Type.h"

/// Locks the cursor for the run, and offers the debug menu two commands that step through the touch layouts.
/// The commands keep no state: the layout is whatever the objects of the `touch` prefab are set to.
class OnGameStart {
public:
    static void Describe(engine::TypeBuilder<OnGameStart>& type);

    static void Init();

private:
    static void LockCursor();
    static void JoystickToggle();
    static void ContextButtonsToggle();
};
