/*
 * Adds the input component types to the registry it is given, in two calls, and keeps no state of
 * its own.
 */
#include "game/input/RegisterTypes.h"

#include "engine/types/TypeRegistry.h"
#include "game/input/GamePad.h"
#include "game/input/InputHandler.h"
#include "game/input/MappedGamePad.h"
#include "game/input/TouchControls.h"
#include "game/input/TouchVibration.h"

namespace game {

void RegisterInputTypes(engine::TypeRegistry& registry) {
    registry.Add<Refactor::InputHandler, GamePad, MappedGamePad>();
    registry.Add<TouchVibration, Mobile::TouchVibrateObject, Mobile::TouchControls>();
}

}  // namespace game
