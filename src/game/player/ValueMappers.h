#pragma once

#include "engine/scene/SceneObject.h"
#include "game/values/Variables.h"

// Components that pass shared values on to sound, animation and particles.

namespace engine {
class Animator;
class ParticleSystem;
class SoundEmitter;
}  // namespace engine

struct FloatMap {
    std::string parameterName;
    engine::Ref<Refactor::FloatVariable> floatToMap;

    static void Describe(engine::TypeBuilder<FloatMap>& type);
};

/// Copies values into the parameters of its object's sound.
class AudioFloatMapper : public engine::Component {
public:
    std::vector<FloatMap> floatMaps;
    bool playConstantly = true;

    static void Describe(engine::TypeBuilder<AudioFloatMapper>& type);

    void OnStart();
    void OnFrame();

private:
    engine::Ref<engine::SoundEmitter> eventEmitterRef;
};

/// Copies a value into a float parameter of an animator.
class AnimatorParameterSetter : public engine::Component {
public:
    engine::Ref<Refactor::FloatVariable> Variable;
    engine::Ref<engine::Animator> Animator;
    std::string ParameterName;
    int parameterHash = 0;  ///< Follows the name when that is read from data.

    static void Describe(engine::TypeBuilder<AnimatorParameterSetter>& type);

    void OnAfterRead();
    void OnFrame();
};

enum class FloatClamp { Both = 0, Positive = 1, Negative = 2 };
void Describe(engine::TypeBuilder<FloatClamp>& type);

/// Lets its object's particles flow while a singing value is far enough from zero.
class RampParticlesWithSinging : public engine::Component {
public:
    engine::Ref<Refactor::FloatVariable> processedSingingInput;
    FloatClamp floatClamp = FloatClamp::Both;  ///< On which side of zero.
    float requiredThreshold = 0.5f;
    float maxEmissionRate = 5;
    float emissionRampUpSpeed = 500;
    engine::Ref<Refactor::BoolVariable> blockParticleEmission;  ///< Optional.

    static void Describe(engine::TypeBuilder<RampParticlesWithSinging>& type);

    void OnCreate();
    void OnFrame();

private:
    bool PassesThreshold() const;
    void SetEmission(bool emit);

    engine::Ref<engine::ParticleSystem> _particleSystem;
};
