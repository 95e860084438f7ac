#include "game/camera/CameraLookAhead.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace Refactor {
namespace {

constexpr float Hundredths = 100;
constexpr float BrakingRate = 50;
/// How briskly the stand-in follows its target's height, for each unit of acceleration.
constexpr float HeightSharpness = 0.625f;

}  // namespace

void CameraLookAhead::Describe(TypeBuilder<CameraLookAhead>& type) {
    type.Field("virtualCamera", &CameraLookAhead::virtualCamera);
    type.Field("moveInput", &CameraLookAhead::moveInput);
    type.Field("acceleration", &CameraLookAhead::acceleration).Range(0.5, 20);
    type.Field("zoneHorizontal", &CameraLookAhead::zoneHorizontal).Range(0, 0.125);
    type.Field("zoneVertical", &CameraLookAhead::zoneVertical).Range(0, 0.125);
    type.Field("offsetHorizontal", &CameraLookAhead::offsetHorizontal).Range(-0.25, 0.25);
    type.Field("offsetVertical", &CameraLookAhead::offsetVertical).Range(-0.25, 0.25);
}

float CameraLookAhead::GetDistanceFromAcceleration(float acceleration, float velocity) {
    // The stopping distance v² / 2a: a velocity of 10 and an acceleration of 5 give 10.
    return Math::Ratio(Math::Square(velocity), 2 * acceleration);
}

void CameraLookAhead::TransferTransforms(const Transform& source, Transform& target) {
    target.SetPosition(source.Position());
    target.SetRotation(source.Rotation());
}

// Starts exactly where the target is, so the camera does not jump at the exchange. Later only the
// position is updated, so the rotation stays as copied here.
Transform& CameraLookAhead::MakeStandIn(const Transform& target) {
    Transform& standIn = SceneObject::Create("virtual camera helper").GetTransform();
    TransferTransforms(target, standIn);
    return standIn;
}

void CameraLookAhead::OnStart() {
    if (!virtualCamera) virtualCamera = GetComponent<VirtualCamera>();
    // The real targets must be read before the camera's fields are overwritten below.
    m_follow = virtualCamera->follow;
    m_lookAt = virtualCamera->lookAt;
    m_followEqualsLookAt = m_follow == m_lookAt;

    m_newFollow = MakeStandIn(*m_follow);
    if (!m_followEqualsLookAt) m_newLookAt = MakeStandIn(*m_lookAt);
    virtualCamera->follow = m_newFollow;
    virtualCamera->lookAt = m_followEqualsLookAt ? m_newFollow : m_newLookAt;
    m_cameraTransform = Camera::Main()->GetTransform();
}

void CameraLookAhead::OnLateFrame() {
    const Vector2 target = GetScreenDirection(moveInput->Value) * Hundredths;
    UpdateVelocity(Distance(m_position, target));
    m_position = MoveTowards(m_position, target, m_velocity * Time::Delta());
    // With a zone of 0.1, full input and no offset the goal is 10; once reached, a window 1080
    // high gives a length of 108.
    MoveStandIns(ProjectInputToPlane(m_position / Hundredths * static_cast<float>(Screen::Height())));
}

Vector2 CameraLookAhead::GetScreenDirection(Vector2 input) const {
    // The offsets apply without any input too, so they set the resting position.
    return {input.x * zoneHorizontal + offsetHorizontal, input.y * zoneVertical + offsetVertical};
}

Vector3 CameraLookAhead::ProjectInputToPlane(Vector2 point) const {
    // Flattened and normalised, so the camera's tilt does not shorten the shift.
    const Vector3 forward = Normalized(Horizontal(m_cameraTransform->Forward()));
    return forward * point.y + Cross(Vector3::Up, forward) * point.x;
}

void CameraLookAhead::UpdateVelocity(float distance) {
    // A reference, so the assignments below change the member. It keeps the last speed reached
    // outside the braking distance.
    float& cruising = m_lastVelocityOutsideTargetRadius;
    if (cruising < Math::TinyLength) cruising = m_maxVelocity;
    if (distance <= Math::TinyLength) return;

    const float brakingDistance = GetDistanceFromAcceleration(acceleration, cruising);
    if (distance <= brakingDistance) {
        // Slows in proportion to the distance left. With a cruising speed of 10, a braking
        // distance of 10, 5 still to go and a frame of 0.02, the speed is 10 * 0.5 * 50 * 0.02 =
        // 5. The minimum keeps it from stalling short of the goal.
        m_velocity = Math::Max(cruising * (distance / brakingDistance) * BrakingRate * Time::Delta(), m_minVelocity);
    } else {
        cruising = m_velocity = Math::Min(m_velocity + acceleration * Time::Delta(), m_maxVelocity);
    }
}

void CameraLookAhead::MoveStandIns(Vector3 offset) {
    const Vector3 ahead = m_follow->Position() + offset;
    const float height = Math::Lerp(m_newFollow->Position().y, ahead.y, acceleration * HeightSharpness * Time::Delta());
    m_newFollow->SetPosition(FromXZ(XZ(ahead), height));
    if (!m_followEqualsLookAt) m_newLookAt->SetPosition(m_lookAt->Position() + offset);
}

}  // namespace Refactor
