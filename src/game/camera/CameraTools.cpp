/*
 * Moves, shakes and reports on the camera once a frame through three independent components. One
 * eases a rig towards an offset taken from the stick, one ramps the noise gain of a virtual
 * camera, and one publishes a position to the shaders. The first two carry state between frames,
 * while the last only writes a global vector.
 */
#include "game/camera/CameraTools.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/render/Shader.h"
#include "game/input/InputHandler.h"

using namespace engine;

namespace {

/// Where the camera's subject stands, with a w of 1, or all zero when there is none.
void TellShadersOfSubject(Vector4 place) {
    static const PropertyId SubjectPosition("SubjectPosition");
    Shader::Globals().SetVector(SubjectPosition, place);
}

}  // namespace

void MoveCameraWithStick::Describe(TypeBuilder<MoveCameraWithStick>& type) {
    type.Field("moveRange", &MoveCameraWithStick::moveRange);
    type.Field("moveSpeed", &MoveCameraWithStick::moveSpeed);
    type.Field("scaleMovePerFrame", &MoveCameraWithStick::scaleMovePerFrame);
    type.Field("invertX", &MoveCameraWithStick::invertX);
}

void MoveCameraWithStick::OnFrame() {
    constexpr float SwayRate = 2.5f;

    const auto input = Refactor::InputHandler::Instance();
    // Clamping the length keeps a diagonal push within `moveRange`. Without an input handler the
    // stick counts as centred, so the rig drifts back to its start.
    Vector2 stick = input ? ClampLength(input->GetMovementInput(), 1) : Vector2::Zero;
    if (invertX) stick.x = -stick.x;

    // With the defaults, 0.1 / 5 * 2.5 closes about 0.05 of the gap per second; the rig then
    // follows this slow target by its own `moveSpeed`.
    const float share = Math::Ratio(scaleMovePerFrame, moveRange) * SwayRate * Time::Delta();
    targetPosition = Lerp(targetPosition, Vector3{stick.x, stick.y, 0} * moveRange, share);
    Transform& rig = GetTransform();
    rig.SetPosition(Lerp(rig.Position(), startPosition + targetPosition, moveSpeed * Time::Delta()));
}

void SetCameraShake::Describe(TypeBuilder<SetCameraShake>& type) {
    type.Field("enableCameraShake", &SetCameraShake::enableCameraShake);
    type.Field("shakeAmplitude", &SetCameraShake::shakeAmplitude);
    type.Field("rampUpTime", &SetCameraShake::rampUpTime);
}

void SetCameraShake::OnStart() { vCam = GetComponent<VirtualCamera>(); }

void SetCameraShake::OnFrame() {
    // One timer serves both directions, so a flag that flips midway carries on from the present
    // strength: 0.25 s of 0.5 gives half the amplitude.
    rampTimer = Math::Clamp(rampTimer + (enableCameraShake->Value ? Time::Delta() : -Time::Delta()), 0, rampUpTime);
    VirtualCamera::Noise& noiseModule = vCam->noise;
    noiseModule.amplitudeGain = Math::Ratio(rampTimer, rampUpTime) * shakeAmplitude;
}

void CameraSubject::Describe(TypeBuilder<CameraSubject>& type) { type.Field("subject", &CameraSubject::subject); }

void CameraSubject::OnLateFrame() { TellShadersOfSubject(subject ? WithW(subject->Position(), 1) : Vector4{}); }

// The global outlives this component, so it is zeroed here, or shaders would go on using the last
// place.
void CameraSubject::OnDisable() { TellShadersOfSubject({}); }
