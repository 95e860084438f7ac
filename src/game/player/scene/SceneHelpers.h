#pragma once

#include "engine/math/Curve.h"
#include "engine/scene/SceneObject.h"

// Small components that tie a scene's materials, animation and sound to what happens in it.

namespace engine {
class Animator;
class Material;
class Rigidbody;
class SoundEmitter;
}  // namespace engine

/// Makes the surface noise of its object's material gather around a moving point.
class SetDeformPoint : public engine::Component {
public:
    engine::Ref<engine::Transform> point;
    bool createMaterialInstance = false;  ///< Otherwise everything that shares the material follows too.

    static void Describe(engine::TypeBuilder<SetDeformPoint>& type);

    void OnStart();
    void OnFrame();

private:
    engine::Ref<engine::Material> material, baseMaterial;
};

/// Winds an animator parameter and a sound up while the player stands in its trigger and moves the right stick, and
/// lets them run down when the stick is released. An object with "Door" in its name flies open at once.
class EaseInOutAnim : public engine::Component {
public:
    engine::Ref<engine::Animator> animr;
    engine::Ref<engine::SoundEmitter> eventEmitterRef;  ///< If set at all, it is this object's own that sounds.
    std::string nameParameterAnimator, parameterNameSound;
    float maxValueCurve = 0;
    engine::Curve easyInOutCurve;
    float curveMultiplierEasyIn = 0, curveMultiplierEasyOut = 0;

    static void Describe(engine::TypeBuilder<EaseInOutAnim>& type);

    void OnCreate();
    void OnStart();
    void OnFrame();
    void OnTriggerEnter(engine::Collider& other);
    void OnTriggerStay(engine::Collider& other);
    void OnTriggerExit(engine::Collider& other);

private:
    void WindUp();
    void RunDown();
    void ShowTimer();

    bool isTrigger = false;
    float timer = 0;
};

/// Starts the pianist's music from a scene or animation event.
class PianistMusicEventsController : public engine::Component {
public:
    engine::Ref<engine::SoundEmitter> eventEmitterRef;

    static void Describe(engine::TypeBuilder<PianistMusicEventsController>& type);

    void Play();
};

/// Gives a rolling ball's sound its pitch from the spin and its volume from the speed.
class BallPitch : public engine::Component {
public:
    float pitchMulti = 0.0015f;
    float volumeMulti = 3.5f;

    static void Describe(engine::TypeBuilder<BallPitch>& type);

    void OnStart();
    void OnLateFrame();

private:
    engine::Ref<engine::SoundEmitter> emitter;
    engine::Ref<engine::Rigidbody> rB;
    engine::Quaternion oldRot;
    float velocity = 0, angleChange = 0;
};

/// Does nothing.
class Implementation : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<Implementation>&) {}
};
