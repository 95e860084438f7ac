/*
 * Drives the sound emitters from her movement and input. In each late frame the change of position
 * becomes a smoothed speed, split between a ground and an air parameter, and the song's volume is
 * set to 1 or 0. The magnet and snap sounds are played by calls from outside.
 */
#include "game/player/PlayerSounds.h"

#include "engine/audio/SoundEmitter.h"
#include "engine/input/InputPlayer.h"
#include "game/flow/PauseMenu.h"
#include "game/player/PlayerController.h"

using namespace engine;

namespace {

// Per second: at 60 frames a second, about a sixth of the remaining gap is closed in each frame.
constexpr float VelocitySharpness = 10;
constexpr float SongThreshold = 0.01f;

}  // namespace

void PlayerSounds::Describe(TypeBuilder<PlayerSounds>& type) {
    type.Field("transitionSpeed", &PlayerSounds::transitionSpeed);
    type.Field("areWeFlying", &PlayerSounds::areWeFlying);
    type.Field("singSoundEmitter", &PlayerSounds::singSoundEmitter);
    type.Field("moveSoundEmitter", &PlayerSounds::moveSoundEmitter);
    type.Field("staticNoiseEmitter", &PlayerSounds::staticNoiseEmitter);
    type.Field("clickSoundOffEmitter", &PlayerSounds::clickSoundOffEmitter);
    type.Field("clickSoundOnEmitter", &PlayerSounds::clickSoundOnEmitter);
    type.Field("snapLogicEventEmitter", &PlayerSounds::snapLogicEventEmitter);
}

void PlayerSounds::OnStart() {
    player = InputPlayer::Find("Player");
    controller = GetComponent<PlayerController>();
    // Without this the first frame would measure a leap from the origin.
    lastPos = GetTransform().Position();
}

void PlayerSounds::OnLateFrame() {
    UpdateMovementSound();
    singSoundEmitter->SetParameter("Volume", IsSongHeard() ? 1 : 0);
}

// The static noise lasts from on to off, while each switch also plays its own click.
void PlayerSounds::PlayMagnetSound(bool active) {
    if (active) staticNoiseEmitter->Play();
    else staticNoiseEmitter->Stop();
    (active ? clickSoundOnEmitter : clickSoundOffEmitter)->Play();
}

void PlayerSounds::PlaySnapSound() { snapLogicEventEmitter->Play(); }

void PlayerSounds::UpdateMovementSound() {
    const Vector3 position = GetTransform().Position();
    // The exchange yields the previous position and stores the present one, so this must run once
    // a frame. Moving 0.1 in 0.02 seconds gives 5; rising or falling adds nothing.
    const Vector3 velocity = Horizontal(position - std::exchange(lastPos, position)) / Time::Delta();
    smoothVelocity = Lerp(smoothVelocity, velocity, VelocitySharpness * Time::Delta());
    airLerp = Math::Lerp(airLerp, areWeFlying->Value ? 1 : 0, VelocitySharpness * Time::Delta());

    const float speed = Length(smoothVelocity);
    // The speed is shared out by `airLerp`, so taking off crossfades the two: at speed 6 and an
    // `airLerp` of 0.25 the ground heads for 4.5 and the air for 1.5.
    groundSpeed = Math::Lerp(groundSpeed, speed * (1 - airLerp), transitionSpeed * Time::Delta());
    airSpeed = Math::Lerp(airSpeed, speed * airLerp, transitionSpeed * Time::Delta());
    moveSoundEmitter->SetParameter("PlayerMovementGround", groundSpeed);
    moveSoundEmitter->SetParameter("PlayerMovementAir", airSpeed);
}

bool PlayerSounds::IsSongHeard() const {
    return player->GetAxis("LeftTrigger") > SongThreshold && !PlayerController::isSwarm && !PauseMenu::Paused &&
           controller->enableSing;
}
