/*
 * Moves two kinds of follower every frame: a screen element placed from the player's projected
 * position, and a world object placed from a statue's position.
 */
#include "game/touch/Followers.h"

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

void FollowPlayer::Describe(TypeBuilder<FollowPlayer>& type) {
    type.Requires<RectTransform>();
    type.Field("margin", &FollowPlayer::margin);
}

void FollowPlayer::OnStart() {
    rt = GetComponent<RectTransform>();
    camera = SceneObject::FindComponent<Camera>();
    // The player is looked up just once; if there is none, `OnFrame` leaves the element where it
    // is.
    if (const Ref<SceneObject> player = SceneObject::FindWithTag("Player")) follow_target = player->GetTransform();
}

void FollowPlayer::OnFrame() {
    if (!follow_target) return;
    const Vector3 feet = camera->WorldToScreenPoint(follow_target->Position());
    rt->SetScreenPosition({feet.x, feet.y + margin});
}

void FollowSpinningStatue::Describe(TypeBuilder<FollowSpinningStatue>& type) {
    type.Field("spinningStatue", &FollowSpinningStatue::spinningStatue);
    type.Field("height", &FollowSpinningStatue::height);
    type.Field("offset_x", &FollowSpinningStatue::offset_x);
    type.Field("offset_z", &FollowSpinningStatue::offset_z);
}

void FollowSpinningStatue::OnFrame() {
    // The offset is added along the world axes, so turning the statue does not swing the object
    // round it.
    GetTransform().SetPosition(spinningStatue->Position() + Vector3{offset_x, height, offset_z});
}
