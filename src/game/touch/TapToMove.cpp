/*
 * Steers the player to a touched point by writing the on-screen stick values. In a frame the
 * touches first set or move `goal`, then `Steer` turns the way to it into a tilt relative to the
 * camera. `Stop` drops the goal and centres the stick, and without a goal the stick is left alone.
 */
#include "game/touch/TapToMove.h"

#include "engine/input/Input.h"
#include "engine/input/InputPlayer.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Ui.h"
#include "game/input/MappedConsts.h"

using namespace engine;

namespace {

/// Less than this does not count as getting nearer.
constexpr float LeastProgress = 0.5f;
/// How far along its ray a touch on the sky leads.
constexpr float SkyDistance = 200;

void SetStick(Vector2 tilt) {
    InputPlayer& input = *InputPlayer::Find(MappedConsts::Player::Player0);
    input.SetOnScreenValue("Move Horizontal", tilt.x);
    input.SetOnScreenValue("Move Vertical", tilt.y);
}

}  // namespace

void TapToMove::Describe(TypeBuilder<TapToMove>& type) {
    type.Field("player", &TapToMove::player);
    type.Field("marker", &TapToMove::marker);
    type.Field("groundLayers", &TapToMove::groundLayers);
    type.Field("arrivalRadius", &TapToMove::arrivalRadius).AtLeast(0);
    // `Steer` divides by this, so it must stay above zero.
    type.Field("brakingDistance", &TapToMove::brakingDistance).AtLeast(0.1f);
    type.Field("patience", &TapToMove::patience).AtLeast(0);
}

void TapToMove::OnFrame() {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return Stop();
    FollowFingers(*camera);
    if (goal) Steer(*camera);
}

void TapToMove::FollowFingers(const Camera& camera) {
    for (const Touch& touch : Input::Touches()) {
        // The newest finger to land off the UI takes over from the one followed before.
        if (touch.phase == TouchPhase::Began && !Ui::IsOverUi(touch.position)) fingerId = touch.fingerId;
        if (touch.fingerId != fingerId) continue;

        // A cancelled touch drops the goal, but an ordinary lift forgets just the finger, so a tap
        // is still walked to.
        if (touch.phase == TouchPhase::Canceled) Stop();
        if (touch.IsOver()) fingerId.reset();
        else AimAt(camera.ScreenPointToRay(touch.position));
    }
}

void TapToMove::AimAt(const Ray& ray) {
    const auto ground =
        Physics::Raycast(ray.origin, ray.direction, SkyDistance, groundLayers, Physics::Triggers::Ignore);
    goal = ground ? ground->point : ray.PointAt(SkyDistance);
    // Any distance beats infinity, so the next `Steer` restarts the patience clock.
    nearestSoFar = Math::Infinity;
    marker->GetTransform().SetPosition(*goal);
    marker->SetActive(ground.has_value());
}

void TapToMove::Steer(const Camera& camera) {
    const Vector3 way = Horizontal(*goal - player->Position());
    const float distance = Length(way);
    // From a nearest of 10, 9.7 is no progress but 9.4 is. Slow gains add up, as the old mark
    // stays until it is beaten.
    if (distance < nearestSoFar - LeastProgress) {
        nearestSoFar = distance;
        giveUpAt = Time::Now() + patience;
    }
    if (distance < arrivalRadius || Time::Now() > giveUpAt) return Stop();

    const Vector3 ahead = Normalized(Horizontal(camera.GetTransform().Forward()));
    // With a braking distance of 8, 12 units ahead gives 1.5, cut to 1, and 4 units give half
    // tilt.
    SetStick(ClampLength(Vector2{Dot(way, Cross(Vector3::Up, ahead)), Dot(way, ahead)} / brakingDistance, 1));
}

void TapToMove::Stop() {
    if (!goal) return;
    goal.reset();
    SetStick(Vector2::Zero);
    if (marker) marker->SetActive(false);
}
