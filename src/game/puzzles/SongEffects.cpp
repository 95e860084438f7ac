/*
 * Steers a particle system from two singing inputs and slides a sound emitter along a line from a
 * shared position value. Both components read shared variables anew in every OnFrame, after
 * looking up what they drive once at creation or start. The one thing carried from frame to frame
 * is the emission rate, which lives in the particle system itself and so keeps the ramp going.
 */
#include "game/puzzles/SongEffects.h"

#include "engine/audio/SoundEmitter.h"
#include "engine/render/Gizmos.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/types/TypeBuilder.h"
#include "game/player/PlayerController.h"
#include "game/values/Variables.h"

using namespace engine;

namespace {

constexpr float BlowHeight = 8;
constexpr float EndOfTune = 0.98f;

}  // namespace

void BlowAreaParticles::Describe(TypeBuilder<BlowAreaParticles>& type) {
    type.Requires<ParticleSystem>();
    type.Field("horizontalSingingInput", &BlowAreaParticles::horizontalSingingInput);
    type.Field("verticalSingingInput", &BlowAreaParticles::verticalSingingInput);
    type.Field("requiredThreshold", &BlowAreaParticles::requiredThreshold);
    type.Field("maxEmissionRate", &BlowAreaParticles::maxEmissionRate);
    type.Field("emissionRampUpSpeed", &BlowAreaParticles::emissionRampUpSpeed);
    type.Field("blowingAvailable", &BlowAreaParticles::blowingAvailable);
}

void BlowAreaParticles::OnCreate() { _particleSystem = GetComponent<ParticleSystem>(); }

void BlowAreaParticles::OnStart() { player = SceneObject::FindComponent<PlayerController>()->GetTransform(); }

void BlowAreaParticles::OnFrame() {
    float& rate = _particleSystem->emissionRate;
    if (!blowingAvailable->Value) {
        rate = 0;
        return;
    }
    // Comes before the input test, so it follows a silent player too; while blowing is unavailable
    // it stays where it was.
    GetTransform().SetPosition(player->Position() + Vector3::Up * BlowHeight);

    const Vector3 song{horizontalSingingInput->Value, 0, verticalSingingInput->Value};
    // Both axes must fall short: at a threshold of 0.5, (0.6, 0.1) blows and (0.4, 0.4) does not.
    // With a threshold above zero this also keeps a zero vector, which has no direction, away from
    // LookRotation.
    if (std::abs(song.x) < requiredThreshold && std::abs(song.z) < requiredThreshold) {
        rate = 0;
        return;
    }
    GetTransform().SetRotation(Quaternion::LookRotation(-song));
    // With the defaults, a frame of 0.01 s adds 5, so the limit of 15 is reached in three frames.
    // Each pause in the song starts the ramp from 0 again.
    rate = Math::Clamp(rate + Time::Delta() * emissionRampUpSpeed, 0, maxEmissionRate);
}

void JazzEmitter::Describe(TypeBuilder<JazzEmitter>& type) {
    type.Requires<SoundEmitter>();
    type.Field("startPoint", &JazzEmitter::startPoint);
    type.Field("endPoint", &JazzEmitter::endPoint);
    type.Field("parameterName", &JazzEmitter::parameterName);
    type.Field("playing", &JazzEmitter::playing);
    type.Field("positionAlongLine", &JazzEmitter::positionAlongLine);
}

void JazzEmitter::OnStart() { eventEmitterRef = GetComponent<SoundEmitter>(); }

void JazzEmitter::OnFrame() {
    const float along = positionAlongLine->Value;
    const bool onItsWay = playing->Value && along < EndOfTune;
    eventEmitterRef->SetParameter(parameterName, onItsWay ? 1 : 0);
    // Past the end of the tune, or when not playing, the emitter stays at its last place.
    if (onItsWay) GetTransform().SetPosition(LerpUnclamped(startPoint->Position(), endPoint->Position(), along));
}

void JazzEmitter::OnDrawGizmos() {
    if (startPoint && endPoint) Gizmos::DrawLine(startPoint->Position(), endPoint->Position());
}
