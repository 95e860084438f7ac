#pragma once

#include "engine/scene/SceneObject.h"
#include "game/input/PlayerInput.h"

/// A trigger volume that, once, has the player walked along the points marked by its children.
class AutoWalkZone : public engine::Component {
public:
    engine::Ref<engine::SceneObject> enableThis;  ///< Optional; activated at the end of the walk.

    static void Describe(engine::TypeBuilder<AutoWalkZone>& type);

    void OnStart();
    void OnTriggerEnter(engine::Collider& other);

    const std::vector<engine::Vector3>& Path() const { return path; }
    void Done();

private:
    bool triggered = false;
    std::vector<engine::Vector3> path;
};

/// Takes the stick from the player for the length of a scripted walk, and eases it back afterwards.
/// It writes world directions to the stick, so it expects a camera that looks along +z.
class PlayerAutoWalk : public engine::Component {
public:
    static inline engine::Ref<PlayerAutoWalk> Inst;

    static void Describe(engine::TypeBuilder<PlayerAutoWalk>& type);

    static void SetMission(AutoWalkZone& zone);
    /// Adjusts the input of this frame for a player at `pos`. While the game is paused it clears it, walk or no walk.
    static void GetInput(PlayerInput& input, engine::Vector3 pos);
    static bool IsWalking() { return Inst && Inst->mission; }

    void OnStart() { Inst = this; }
    void OnFrame() { alive += engine::Time::Delta(); }
    void OnDisable();

private:
    void FollowPath(engine::Vector3 pos);
    void Finish();
    void BlockPausing(bool block);
    void Steer(engine::Vector2& stick);
    engine::Routine SmoothMix(float target);

    engine::Ref<AutoWalkZone> mission;
    int goal = 0;
    bool blocksPausing = false;
    float Mix = 0;  ///< From the player's own stick at 0 to the walk's at 1.
    engine::Vector3 lastDir, smoothDir;
    float alive = 0;
};
