/*
 * Switches a collider between solid and trigger as the player changes form, and keeps a count,
 * shared by all zones, of those that hold the player. Form changes arrive by a static event,
 * contacts by trigger callbacks.
 */
#include "game/player/ButterflyZone.h"

#include "engine/physics/Collider.h"
#include "game/player/PlayerController.h"

using namespace engine;

void ButterflyZone::OnEnable() {
    PlayerController::OnPlayerButterflyChange += {this, &ButterflyZone::ButterflyChange};
    coll = GetComponent<Collider>();
    ButterflyChange();
}

void ButterflyZone::OnDisable() {
    PlayerController::OnPlayerButterflyChange -= {this, &ButterflyZone::ButterflyChange};
    // The shared count outlives this component, so its part is taken back here.
    SetPlayerInZone(false);
}

void ButterflyZone::OnTriggerEnter(Collider& other) {
    if (IsActiveAndEnabled() && other.Owner().HasTag("Player")) SetPlayerInZone(true);
}

void ButterflyZone::OnTriggerExit(Collider& other) {
    if (other.Owner().HasTag("Player")) SetPlayerInZone(false);
}

void ButterflyZone::ButterflyChange() {
    if (coll) coll->SetTrigger(PlayerController::isSwarm);
    if (!PlayerController::isSwarm) SetPlayerInZone(false);
}

void ButterflyZone::SetPlayerInZone(bool inside) {
    // Only a change counts, so a repeated enter or exit leaves the total right.
    if (inside != playerInZone) zoneCounter += inside ? 1 : -1;
    playerInZone = inside;
}
