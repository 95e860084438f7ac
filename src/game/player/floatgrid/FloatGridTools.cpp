/*
 * Lets a float grid be tried out in a running scene. One component reads heights from
 * FloatGridManager to hover at the player's place, and another writes area states there when a key
 * is pressed. The two meet only through the grid, so the hover shows what the switch has changed.
 */
#include "game/player/floatgrid/FloatGridTools.h"

#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "game/player/floatgrid/FloatGridManager.h"

using namespace engine;

void FloatGridTest::Describe(TypeBuilder<FloatGridTest>& type) {
    type.Field("player", &FloatGridTest::player);
    type.Field("upAccel", &FloatGridTest::upAccel);
    type.Field("downAccel", &FloatGridTest::downAccel);
    type.Field("hoverHeight", &FloatGridTest::hoverHeight);
    type.Field("smoothHover", &FloatGridTest::smoothHover);
}

void FloatGridTest::OnLateFrame() {
    const Vector3 position = player->Position();
    // Off the grid smoothHover keeps its last value, so only x and z follow the player.
    if (const float height = FloatGridManager::GetHeight(position); height != Math::Lowest) {
        const float target = height + hoverHeight;
        // With upAccel 5 and a frame of 0.02 s, a tenth of the gap closes: from 1 towards 3 gives
        // 1.2.
        smoothHover = Math::Lerp(smoothHover, target, (target >= smoothHover ? upAccel : downAccel) * Time::Delta());
    }
    GetTransform().SetPosition(FromXZ(XZ(position), smoothHover));
}

void GridAreaToggleTest::Describe(TypeBuilder<GridAreaToggleTest>& type) {
    type.Field("active", &GridAreaToggleTest::active);
    type.Field("leaveMRAlone", &GridAreaToggleTest::leaveMRAlone);
    type.Field("triggerName", &GridAreaToggleTest::triggerName);
    type.Field("keyToPress", &GridAreaToggleTest::keyToPress);
}

void GridAreaToggleTest::OnEnable() {
    // Apply uses mR, so it must be fetched first.
    mR = GetComponent<MeshRenderer>();
    Apply();
}

void GridAreaToggleTest::OnFrame() {
    if (!Input::GetKeyDown(keyToPress)) return;
    active = !active;
    Apply();
}

void GridAreaToggleTest::Apply() {
    if (!leaveMRAlone) mR->SetEnabled(active);
    FloatGridManager::ChangeAreaState(triggerName, active);
}

void TovoFollowCam::Describe(TypeBuilder<TovoFollowCam>& type) { type.Field("target", &TovoFollowCam::target); }
