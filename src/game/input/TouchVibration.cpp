/*
 * Passes vibration requests from touch buttons and trigger volumes on to the one `InputHandler`,
 * which holds the shared state: whether the player is inside a volume and whether a vibration is
 * on. A volume raises the inside flag while the player stays in it, and its `OnFrame` then starts
 * and stops the vibration by the chosen action. While the flag is up, `TouchVibration` leaves both
 * starting and stopping to the volume.
 */
#include "game/input/TouchVibration.h"

#include "engine/input/InputPlayer.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "game/input/InputHandler.h"
#include "game/input/MappedConsts.h"

using namespace engine;

namespace {

// Callers need a living `InputHandler`, as the instance is dereferenced here.
Refactor::InputHandler& FrontEnd() { return *Refactor::InputHandler::Instance(); }

}  // namespace

void VibrationSource::Describe(TypeBuilder<VibrationSource>& type) {
    type.Field("_amplitude", &VibrationSource::_amplitude).Range(0, 1);
    type.Field("_frequency", &VibrationSource::_frequency).Range(0, 1);
    type.Field("_duration", &VibrationSource::_duration);
}

void VibrationSource::Vibrate() const { FrontEnd().StartVibration(_amplitude, _frequency, _duration); }

void TouchVibration::Describe(TypeBuilder<TouchVibration>& type) {
    type.Base<VibrationSource>();
    type.Method("StartVibration", &TouchVibration::StartVibration);
    type.Method("StopVibration", &TouchVibration::StopVibration);
}

void TouchVibration::StartVibration() {
    // A vibration that is already on is left to run and does not start over.
    if (!FrontEnd().PlayerInsideTrigger() && !FrontEnd().VibratingOn()) Vibrate();
}

void TouchVibration::StopVibration() {
    if (!FrontEnd().PlayerInsideTrigger()) FrontEnd().StopVibration();
}

namespace Mobile {

void TouchVibrateObject::Describe(TypeBuilder<TouchVibrateObject>& type) {
    type.Base<VibrationSource>();
    type.Field("_action", &TouchVibrateObject::_action).AtLeast(0);
    type.Field("_collider", &TouchVibrateObject::_collider);
    type.Method("StartVibration", &TouchVibrateObject::StartVibration);
    type.Method("StopVibration", &TouchVibrateObject::StopVibration);
}

void TouchVibrateObject::OnCreate() { player = InputPlayer::Find(MappedConsts::Player::Player0); }

void TouchVibrateObject::OnTriggerStay(Collider& other) {
    // The enabled test keeps a switched-off volume from raising the flag again after `OnDisable`
    // has released it.
    if (!IsEnabled() || !other.Owner().HasTag("Player")) return;
    holdsPlayer = true;
    // Raised again on every stay event, so if two volumes overlap and she leaves one, the other
    // restores the flag that the first has lowered.
    FrontEnd().SetPlayerInsideTrigger(true);
}

void TouchVibrateObject::OnTriggerExit(Collider& other) {
    if (other.Owner().HasTag("Player")) Release();
}

void TouchVibrateObject::Release() {
    // The exchange lets a volume lower the flag just once for each stay, and only if it held her;
    // leaving and then being disabled does it one time. The instance is tested because this also
    // runs from `OnDisable`, when the handler may already be gone.
    if (std::exchange(holdsPlayer, false) && Refactor::InputHandler::Instance())
        FrontEnd().SetPlayerInsideTrigger(false);
}

void TouchVibrateObject::OnFrame() {
    Refactor::InputHandler& frontEnd = FrontEnd();
    if (!frontEnd.PlayerInsideTrigger() || !frontEnd.SingingEnabled()) return;
    if (!_collider) frontEnd.SetPlayerInsideTrigger(false);
    // While a vibration is on only the release counts, and while it is off only the press, so
    // holding the action does not restart it.
    if (frontEnd.VibratingOn() && GetActionUp(_action)) StopVibration();
    else if (!frontEnd.VibratingOn() && GetActionDown(_action)) StartVibration();
}

bool TouchVibrateObject::GetActionDown(int id) const { return player && player->GetButtonDown(id); }
bool TouchVibrateObject::GetActionUp(int id) const { return player && player->GetButtonUp(id); }

void TouchVibrateObject::StartVibration() { Vibrate(); }
void TouchVibrateObject::StopVibration() { FrontEnd().StopVibration(); }

}  // namespace Mobile
