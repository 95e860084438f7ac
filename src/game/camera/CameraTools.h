#pragma once

#include "engine/scene/SceneObject.h"
#include "game/values/Variables.h"

namespace engine {
class VirtualCamera;
}

/// Lets the movement stick sway a camera rig around where it started, in the world's x and y.
class MoveCameraWithStick : public engine::Component {
public:
    float moveRange = 5;
    float moveSpeed = 3;
    float scaleMovePerFrame = 0.1f;
    bool invertX = false;

    static void Describe(engine::TypeBuilder<MoveCameraWithStick>& type);

    void OnStart() { startPosition = GetTransform().Position(); }
    void OnFrame();

private:
    engine::Vector3 startPosition;
    engine::Vector3 targetPosition;  ///< From the start.
};

/// Shakes the virtual camera on its object while a shared flag is set.
class SetCameraShake : public engine::Component {
public:
    engine::Ref<Refactor::BoolVariable> enableCameraShake;
    float shakeAmplitude = 0.2f;
    float rampUpTime = 0.5f;  ///< And as long to die down.

    static void Describe(engine::TypeBuilder<SetCameraShake>& type);

    void OnStart();
    void OnFrame();

private:
    engine::Ref<engine::VirtualCamera> vCam;
    float rampTimer = 0;
};

/// Tells the shaders where the camera's subject stands, in the global `SubjectPosition`, whose w is 1 while one is
/// told, so that a veil of light between the camera and her can fade out of the way.
class CameraSubject : public engine::Component {
public:
    engine::Ref<engine::Transform> subject;

    static void Describe(engine::TypeBuilder<CameraSubject>& type);

    void OnLateFrame();
    void OnDisable();
};
