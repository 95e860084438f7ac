/*
 * Holds small actions for scripted states and one camera component. ButtonDown and ShockWave
 * report back with the event "Clicked", ButtonDown when its button goes down and ShockWave as soon
 * as its state is entered, while PlaySoundEvent plays its emitter and sends nothing.
 */
#include "game/swarm/SceneActions.h"

#include "engine/audio/Audio.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/input/Input.h"
#include "engine/input/InputPlayer.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcess.h"
#include "game/input/MappedConsts.h"
#include "game/player/PlayerController.h"
#include "game/scenery/PipeRattle.h"

using namespace engine;

void ButtonDown::Describe(TypeBuilder<ButtonDown>& type) {
    type.Base<StateAction>();
    type.Field("buttonName", &ButtonDown::buttonName);
}

void ButtonDown::OnFrame() {
    if (!PlayerController::isSwarm && InputPlayer::Find(MappedConsts::Player::Player0)->GetButtonDown(buttonName))
        SendEvent("Clicked");
}

void ShockWave::Describe(TypeBuilder<ShockWave>& type) {
    type.Base<StateAction>();
    type.Field("source", &ShockWave::source);
    type.Field("amount", &ShockWave::amount);
    type.Field("rangeMulti", &ShockWave::rangeMulti).Range(0, 2);
}

void ShockWave::OnEnter() {
    PipeRattle::ShockWave(source->Position());
    SendEvent("Clicked");
}

void PlaySoundEvent::Describe(TypeBuilder<PlaySoundEvent>& type) {
    type.Base<StateAction>();
    type.Field("emitter", &PlaySoundEvent::emitter);
}

void PlaySoundEvent::OnEnter() {
    // An event that does not exist is logged, and the state goes on without its sound.
    if (Audio::EventExists(emitter->event)) emitter->Play();
    else Log::Info("Event: \"{}\" is missing ...", emitter->event);
}

void TogglePostFX::OnStart() {
    fx = GetComponent<PostProcessLayer>();
    cam = GetComponent<Camera>();
}

void TogglePostFX::OnFrame() {
    if (Input::GetKeyDown(KeyCode::C)) fx->SetEnabled(!fx->IsEnabled());
    // From a view of 60 the first press gives 8, and further presses switch between 15 and 8.
    if (Input::GetKeyDown(KeyCode::X)) cam->fieldOfView = cam->fieldOfView > 13 ? 8 : 15;
}
