/*
 * Hands the puzzle types to the registry in groups, so that a type becomes known by being named in
 * one of these lists.
 */
#include "game/puzzles/RegisterTypes.h"

#include "engine/types/TypeRegistry.h"
#include "game/puzzles/BeamNote.h"
#include "game/puzzles/BeamSnapTarget.h"
#include "game/puzzles/Countdown.h"
#include "game/puzzles/LinkTrail.h"
#include "game/puzzles/PositionMapping.h"
#include "game/puzzles/ProgressLights.h"
#include "game/puzzles/RayPuzzle.h"
#include "game/puzzles/RayStuff.h"
#include "game/puzzles/ScriptBridges.h"
#include "game/puzzles/ShakeRubble.h"
#include "game/puzzles/SingingPuzzles.h"
#include "game/puzzles/SongEffects.h"
#include "game/puzzles/SpinningPuzzles.h"

namespace game {

void RegisterPuzzleTypes(engine::TypeRegistry& registry) {
    registry.Add<RayStuff, RayPuzzle, RayPuzzleSounds, BeamSnapTarget, BeamNote>();
    registry.Add<SpinningObject, ToySpinningStatue, BooleanPuzzleController>();
    // `SingingPuzzle` is not listed; the types built on it take in its fields through `Base` in
    // their own `Describe`.
    registry.Add<FixTrumpetPart, SingingSun, BlowAreaParticles, JazzEmitter>();
    // `GlobalFloatBinding` is left out too, being a value held inside `ChangeColourWithPosition`
    // and not a component.
    registry.Add<GetArrayValuesFSM, ChangeColourWithPosition, FloatGridChangeGroups, FinishFirstGenerator>();
    registry.Add<MapObjectPositions, MapPositionsWithPhysics, ShakeRubble, ProgressLights, LinkTrail>();
    registry.Add<Countdown, TimeLeft>();
}

}  // namespace game
