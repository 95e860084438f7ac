/*
 * Serves as a warp with a single opening: both entrances are the object's own position and forward
 * axis, refreshed each frame and again at a level's entry. LevelEntry makes it the ClosestWarp
 * and, where a PipeWarpRattle is present, shakes the pipe through EntryShake.
 */
#include "game/swarm/LevelWarp.h"

#include "engine/scene/SceneObject.h"
#include "game/scenery/PipeRattle.h"

using namespace engine;

Ref<LevelWarp> LevelWarp::GetClosestLevelWarp(Vector3 pos) {
    Ref<LevelWarp> nearest;
    float best = Math::Highest;
    for (const Ref<LevelWarp>& warp : SceneObject::FindComponents<LevelWarp>()) {
        // Refreshed first, so the distance is taken from where the warp is now.
        warp->RefreshMouths();
        const float distance = DistanceSquared(warp->entranceA.pos, pos);
        if (distance < best) best = distance, nearest = warp;
    }
    return nearest;
}

void LevelWarp::OnEnable() {
    rattle = GetComponent<PipeWarpRattle>();
    RefreshMouths();
}

void LevelWarp::OnDrawGizmos() { DrawEntrance(entranceA, Color::Magenta, false); }

void LevelWarp::RefreshMouths() { entranceA = entranceB = {GetTransform().Position(), GetTransform().Forward(), 0}; }

void LevelWarp::LevelEntry() {
    RefreshMouths();
    AToB = false;
    ClosestWarp = this;
    if (rattle) StartRoutine(EntryShake());
}

Routine LevelWarp::EntryShake() {
    for (float t = 0; t < 1.5f; t += Time::Delta()) {
        rattle->EntranceRattle(true, 0);
        co_await NextFrame();
    }
    // t gains half a unit a second, so this part lasts two seconds; after the first, the value
    // passed is 0.75.
    for (float t = 0; t < 1;) {
        t = Math::Min(t + Time::Delta() * 0.5f, 1);
        rattle->EntranceRattle(true, 1 - Math::Square(1 - t));
        co_await NextFrame();
    }
}
