/*
 * Carries values from shared float variables into sound, animation and particles, afresh each
 * frame. `AudioFloatMapper` feeds sound parameters, `AnimatorParameterSetter` one animator
 * parameter, and `RampParticlesWithSinging` turns a value past a threshold into a rising emission
 * rate. None of them writes back to the variables.
 */
#include "game/player/ValueMappers.h"

#include "engine/animation/Animator.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

void FloatMap::Describe(TypeBuilder<FloatMap>& type) {
    type.Field("parameterName", &FloatMap::parameterName);
    type.Field("floatToMap", &FloatMap::floatToMap);
}

void AudioFloatMapper::Describe(TypeBuilder<AudioFloatMapper>& type) {
    type.Requires<SoundEmitter>();
    type.Field("floatMaps", &AudioFloatMapper::floatMaps);
    type.Field("playConstantly", &AudioFloatMapper::playConstantly);
}

void AudioFloatMapper::OnStart() {
    eventEmitterRef = GetComponent<SoundEmitter>();
    // Without `playConstantly` the emitter is not started here, though its parameters are still
    // set each frame.
    if (eventEmitterRef && playConstantly) eventEmitterRef->Play();
}

void AudioFloatMapper::OnFrame() {
    for (const FloatMap& map : floatMaps) eventEmitterRef->SetParameter(map.parameterName, map.floatToMap->Value);
}

void AnimatorParameterSetter::Describe(TypeBuilder<AnimatorParameterSetter>& type) {
    type.Field("Variable", &AnimatorParameterSetter::Variable);
    type.Field("Animator", &AnimatorParameterSetter::Animator);
    type.Field("ParameterName", &AnimatorParameterSetter::ParameterName);
    type.Field("parameterHash", &AnimatorParameterSetter::parameterHash);
}

// Hashes the name once after reading, so that `OnFrame` need not, and replaces whatever hash was
// read. The type is written `engine::Animator` because the member `Animator` hides the short name
// here.
void AnimatorParameterSetter::OnAfterRead() { parameterHash = engine::Animator::StringToHash(ParameterName); }

void AnimatorParameterSetter::OnFrame() { Animator->SetFloat(parameterHash, Variable->Value); }

void Describe(TypeBuilder<FloatClamp>& type) {
    type.Values({{"Both", FloatClamp::Both}, {"Positive", FloatClamp::Positive}, {"Negative", FloatClamp::Negative}});
}

void RampParticlesWithSinging::Describe(TypeBuilder<RampParticlesWithSinging>& type) {
    type.Requires<ParticleSystem>();
    type.Field("processedSingingInput", &RampParticlesWithSinging::processedSingingInput);
    type.Field("floatClamp", &RampParticlesWithSinging::floatClamp);
    type.Field("requiredThreshold", &RampParticlesWithSinging::requiredThreshold);
    type.Field("maxEmissionRate", &RampParticlesWithSinging::maxEmissionRate);
    type.Field("emissionRampUpSpeed", &RampParticlesWithSinging::emissionRampUpSpeed);
    type.Field("blockParticleEmission", &RampParticlesWithSinging::blockParticleEmission);
}

void RampParticlesWithSinging::OnCreate() { _particleSystem = GetComponent<ParticleSystem>(); }

void RampParticlesWithSinging::OnFrame() {
    // The blocking variable is optional: unset, it blocks nothing. While it is true, emission is
    // off whatever the value.
    SetEmission(PassesThreshold() && !(blockParticleEmission && blockParticleEmission->Value));
}

bool RampParticlesWithSinging::PassesThreshold() const {
    const float value = processedSingingInput->Value;
    // The threshold itself passes. With a threshold of 0.2, a value of -0.5 passes `Both` and
    // `Negative` but not `Positive`.
    switch (floatClamp) {
        case FloatClamp::Both: return std::abs(value) >= requiredThreshold;
        case FloatClamp::Positive: return value >= requiredThreshold;
        case FloatClamp::Negative: return value <= -requiredThreshold;
    }
    return false;
}

void RampParticlesWithSinging::SetEmission(bool emit) {
    // A reference, so the particle system's own rate holds the progress of the ramp between
    // frames.
    float& rate = _particleSystem->emissionRate;
    // Rises gradually but falls to zero at once, so each new start ramps from nothing. With a
    // speed of 40 and a maximum of 20, the full rate is reached after half a second.
    rate = emit ? Math::Clamp(rate + emissionRampUpSpeed * Time::Delta(), 0, maxEmissionRate) : 0;
}
