/*
 * Turns taps on the world into powers and state machine events. `OnFrame` casts a ray for each new
 * touch that is not on the UI, and `Tap` tests every hit on it against layers and tags, so one tap
 * can set off several things. The player's powers go through `PlayerController`, everything else
 * through events sent to state machines. Two flags, cleared at the start of each frame, are shared
 * by all its touches.
 */
#include "game/touch/PickupScriptV2.h"

#include <algorithm>
#include <utility>

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scripting/StateMachine.h"
#include "engine/ui/Ui.h"
#include "game/player/PlayerController.h"
#include "game/puzzles/RayPuzzle.h"
#include "game/scenery/TreeShake.h"

using namespace engine;

namespace {

constexpr float ShakeAmount = 0.3f, ShakeRange = 1;

// Something on the Pickup layer can be lifted if its rigid body is not kinematic. Without a rigid
// body only the one named object counts.
bool IsLiftable(const SceneObject& object, const Transform& body) {
    if (object.Layer() != Layers::FromName("Pickup")) return false;
    const Ref<Rigidbody> rigidbody = object.GetComponent<Rigidbody>();
    return rigidbody ? !rigidbody->IsKinematic() : body.Name() == "Light Bulb GOLEM";
}

void Send(std::string_view event, Ref<StateMachine> machine) { machine->SendEvent(event); }

}  // namespace

void PickupScriptV2::Describe(TypeBuilder<PickupScriptV2>& type) {
    type.Field("player_distance", &PickupScriptV2::player_distance);
}

void PickupScriptV2::OnStart() {
    player = SceneObject::FindWithTag("Player");
    if (player) pc = player->GetComponent<PlayerController>();
}

void PickupScriptV2::OnFrame() {
    // Cleared per frame and not per touch, so two fingers landing together on two cubes still call
    // the magnet once.
    prevent_double_hit_pickup = prevent_double_hit_player = false;
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return;

    for (const Touch& touch : Input::Touches()) {
        // Only the first frame of a touch counts, so a finger held down does not repeat the tap.
        if (touch.phase != TouchPhase::Began || Ui::IsOverUi(touch.position)) continue;
        const Ray ray = camera->ScreenPointToRay(touch.position);
        Physics::RaycastAll(ray.origin, ray.direction, hits);
        for (const RaycastHit& hit : hits) Tap(hit);
    }
}

void PickupScriptV2::Tap(const RaycastHit& hit) {
    const SceneObject& object = hit.collider->Owner();
    const Transform& body = hit.BodyTransform();

    // The flag is set only after the hit proves liftable, so other colliders on the ray do not use
    // it up.
    if (IsLiftable(object, body) && !std::exchange(prevent_double_hit_pickup, true)) pc->MagnetPower();
    // Where the state machine sits differs by prefab: on the tapped object, on the parent of its
    // body, or below an ancestor. Moving an object in its prefab can break the chain used here.
    if (object.HasTag("Lamppost")) Send("Clicked", body.Parent()->GetComponent<StateMachine>());
    if (object.HasTag("EnterWorld")) Send("touch", object.GetComponent<StateMachine>());

    // A hit on anything but the player, whatever its tag, also tries the ray puzzles.
    if (body.Owner().HasTag("Player")) TapPlayer();
    else SnapAtRayPuzzles();

    if (object.HasTag("Projector")) Send("Clicked", object.GetComponent<StateMachine>());
    if (object.HasTag("LightSwitch")) Send("FINISHED", body.Parent()->GetComponentInChildren<StateMachine>());
    if (object.HasTag("ButterflyTransformer"))
        Send("Clicked", body.Parent()->Parent()->Parent()->GetComponentInChildren<StateMachine>());
    if (object.HasTag("Activator")) Send("Clicked", object.GetComponent<StateMachine>());
}

void PickupScriptV2::TapPlayer() {
    // `exchange` returns the old value while setting the flag, so the first hit on the player
    // passes and the rest of the frame's return here.
    if (std::exchange(prevent_double_hit_player, true)) return;
    pc->APower();
    StateMachine::Broadcast("PlayerTap");
    ShakePlants();
}

void PickupScriptV2::SnapAtRayPuzzles() {
    for (const Ref<SceneObject>& puzzle : SceneObject::FindAllWithTag("RayPuzzle")) {
        const auto& points = puzzle->GetComponent<RayPuzzle>()->rayPoints;
        // One ray point that is close enough will do. A puzzle with no points is skipped, as
        // `none_of` is true for an empty list.
        if (std::ranges::none_of(points, &RayPuzzle::RayPoint::closeEnough)) continue;
        pc->APower();
        ShakePlants();
    }
}

void PickupScriptV2::ShakePlants() const {
    // The wave starts from the player, not from the spot that was tapped.
    TreeShake::ShockWave(player->GetTransform().Position(), ShakeAmount, ShakeRange);
}
