#pragma once

#include "engine/scene/SceneObject.h"

class RayPuzzle;
class RayStuff;

/// For a beam puzzle whose points stand close together: the pick radius shrinks when the player enters the sphere
/// trigger on its object, and grows once the puzzle is solved. All beam puzzles share that radius for the run.
class ZigZagLightPole : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<ZigZagLightPole>&) {}

    void OnStart();
    void OnFrame();
    void OnTriggerEnter(engine::Collider& other);

private:
    static inline engine::Ref<RayStuff> stuff;

    engine::Ref<RayPuzzle> rp;
};
