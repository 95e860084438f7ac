/*
 * Works out a pose from the followed and watched targets, adds noise and writes the result to the
 * main camera. Each target runs through its own Trail, which carries its smoothing from frame to
 * frame until OnEnable clears it.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/render/Camera.h"

namespace engine {

void VirtualCamera::Noise::Describe(TypeBuilder<Noise>& type) {
    type.Field("amplitudeGain", &Noise::amplitudeGain);
    type.Field("frequency", &Noise::frequency);
    type.Field("position", &Noise::position);
    type.Field("degrees", &Noise::degrees);
}

void VirtualCamera::Describe(TypeBuilder<VirtualCamera>& type) {
    type.Field("follow", &VirtualCamera::follow);
    type.Field("lookAt", &VirtualCamera::lookAt);
    type.Field("followOffset", &VirtualCamera::followOffset);
    type.Field("lookOffset", &VirtualCamera::lookOffset);
    type.Field("damping", &VirtualCamera::damping).AtLeast(0);
    type.Field("noise", &VirtualCamera::noise);
}

void VirtualCamera::OnLateFrame() {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return;

    // The offset is added after the smoothing, so a change to it shows at once.
    Vector3 position = follow ? followed.Chase(follow->Position(), damping) + followOffset : GetTransform().Position();
    Quaternion rotation =
        lookAt ? Quaternion::LookRotation(watched.Chase(lookAt->Position(), damping) + lookOffset - position)
               : GetTransform().Rotation();
    if (noise.amplitudeGain != 0) {
        // Uses the heading before its own wobble, so this must come before the rotation changes.
        // Channels 0 to 2 move the camera and 3 to 5 turn it, so the two do not swing together.
        position += rotation * Scaled(Wobble(0), noise.position);
        rotation *= Quaternion::Euler(Scaled(Wobble(3), noise.degrees));
    }
    camera->GetTransform().SetPosition(position);
    camera->GetTransform().SetRotation(rotation);
}

Vector3 VirtualCamera::Trail::Chase(Vector3 target, float seconds) {
    // An empty trail or a time of 0 lands on the target at once.
    position = position && seconds > 0 ? SmoothDamp(*position, target, velocity, seconds, Time::Delta()) : target;
    return *position;
}

/// Three neighbouring channels of noise, each within the gain of zero.
Vector3 VirtualCamera::Wobble(float channel) const {
    const float time = Time::SinceSceneLoad() * noise.frequency;
    // Stretches noise of 0..1 to -1..1. Channels read rows 7 apart: channel 3 with offset 1 reads
    // row 28.37.
    const auto swing = [&](float offset) { return 2 * Math::PerlinNoise(time, (channel + offset) * 7 + 0.37f) - 1; };
    return Vector3{swing(0), swing(1), swing(2)} * noise.amplitudeGain;
}

}  // namespace engine
