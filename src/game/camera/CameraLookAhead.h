#pragma once

#include "engine/scene/SceneObject.h"
#include "game/values/Variables.h"

namespace engine {
class VirtualCamera;
}

namespace Refactor {

/// Lets a virtual camera lead the way the stick points. It gives the camera stand-ins for its targets, and shifts
/// those. Offsets are fractions of the screen's height, and each pixel of them moves the targets by one world unit.
class CameraLookAhead : public engine::Component {
public:
    engine::Ref<engine::VirtualCamera> virtualCamera;  ///< By default the one on this object.
    engine::Ref<Vector2Variable> moveInput;
    float acceleration = 3;                           ///< In hundredths of the screen's height.
    float zoneHorizontal = 0, zoneVertical = 0.015f;  ///< At full stick.
    float offsetHorizontal = 0, offsetVertical = 0;   ///< Whatever the stick does.

    static void Describe(engine::TypeBuilder<CameraLookAhead>& type);

    /// How far it takes to brake.
    static float GetDistanceFromAcceleration(float acceleration, float velocity);
    static void TransferTransforms(const engine::Transform& source, engine::Transform& target);

    void OnStart();
    void OnLateFrame();

    engine::Vector2 GetScreenDirection(engine::Vector2 input) const;
    engine::Vector3 ProjectInputToPlane(engine::Vector2 point) const;

private:
    static constexpr float m_minVelocity = 0.0001f, m_maxVelocity = 10;

    static engine::Transform& MakeStandIn(const engine::Transform& target);

    void UpdateVelocity(float distance);
    void MoveStandIns(engine::Vector3 offset);

    bool m_followEqualsLookAt = false;
    engine::Ref<engine::Transform> m_follow, m_lookAt, m_newFollow, m_newLookAt;
    engine::Ref<engine::Transform> m_cameraTransform;

    // In hundredths of the screen's height.
    engine::Vector2 m_position;
    float m_velocity = 0;
    float m_lastVelocityOutsideTargetRadius = 0;  ///< Before braking began.
};

}  // namespace Refactor
