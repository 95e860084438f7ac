#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace engine {
class ParticleSystem;
class SoundEmitter;
}  // namespace engine
namespace Refactor {
class BoolVariable;
class FloatVariable;
}  // namespace Refactor

/// Hovers over the player, and blows particles against the direction that she sings in.
class BlowAreaParticles : public engine::Component {
public:
    engine::Ref<Refactor::FloatVariable> horizontalSingingInput, verticalSingingInput;
    float requiredThreshold = 0.5f;   ///< On either axis.
    float maxEmissionRate = 15;       ///< Particles a second.
    float emissionRampUpSpeed = 500;  ///< How much that rate gains in a second.
    engine::Ref<Refactor::BoolVariable> blowingAvailable;

    static void Describe(engine::TypeBuilder<BlowAreaParticles>& type);

    void OnCreate();
    void OnStart();
    void OnFrame();

private:
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::ParticleSystem> _particleSystem;
};

/// Carries a tune along a line, and lets it be heard until it is almost at the end.
class JazzEmitter : public engine::Component {
public:
    engine::Ref<engine::Transform> startPoint, endPoint;
    std::string parameterName = "JazzTrigger";  ///< 1 on the way, else 0.
    engine::Ref<Refactor::BoolVariable> playing;
    engine::Ref<Refactor::FloatVariable> positionAlongLine;  ///< From 0 to 1.

    static void Describe(engine::TypeBuilder<JazzEmitter>& type);

    void OnStart();
    void OnFrame();
    void OnDrawGizmos();

private:
    engine::Ref<engine::SoundEmitter> eventEmitterRef;
};
