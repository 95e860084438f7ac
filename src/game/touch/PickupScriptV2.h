#pragma once

#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"

class PlayerController;

/// Works the powers by taps on the world. A tap is a ray, and everything on it answers by its layer or tag;
/// docs/touch.md lists them. It reaches any distance, so the scripts must judge whether the player is near enough.
class PickupScriptV2 : public engine::Component {
public:
    float player_distance = 12;

    static void Describe(engine::TypeBuilder<PickupScriptV2>& type);

    void OnStart();
    void OnFrame();

private:
    void Tap(const engine::RaycastHit& hit);
    void TapPlayer();
    void SnapAtRayPuzzles();
    void ShakePlants() const;

    std::vector<engine::RaycastHit> hits;
    engine::Ref<engine::SceneObject> player;
    engine::Ref<PlayerController> pc;
    /// However many fingers and colliders there are, each of the two happens once in a frame.
    bool prevent_double_hit_pickup = false, prevent_double_hit_player = false;
};
