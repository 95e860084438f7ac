/*
 * Finds the input player for `playerId` and keeps it in a static reference, through which the
 * static queries read buttons and axes by action name. A component's `OnCreate` has to run before
 * the first query, because the queries use that reference directly.
 */
#include "game/input/MappedGamePad.h"

#include "engine/input/InputPlayer.h"

using namespace engine;

void MappedGamePad::Describe(TypeBuilder<MappedGamePad>& type) {
    type.Field("playerId", &MappedGamePad::playerId);
    type.Field("jump", &MappedGamePad::jump);
}

void MappedGamePad::OnCreate() {
    player = InputPlayer::Find(playerId);
    player->AddCallback(*this, "Jump", ActionEvent::EveryFrame, OnFireUpdate);
}

bool MappedGamePad::GetJump() { return player->GetButtonDown("Jump"); }
bool MappedGamePad::GetZoomIn() { return player->GetButtonDown("Zoom In"); }
bool MappedGamePad::GetZoomOut() { return player->GetButtonDown("Zoom Out"); }
float MappedGamePad::GetBoost() { return player->GetAxis("Boost"); }

Vector2 MappedGamePad::GetSinging() {
    return {player->GetAxis("Singing Horizontal"), player->GetAxis("Singing Vertical")};
}

Vector2 MappedGamePad::GetMovement() { return {player->GetAxis("Move Horizontal"), player->GetAxis("Move Vertical")}; }
