/*
 * Scales an object between nothing and its full size by whether it moved since the last frame.
 * OnStart records the position and size that OnFrame then works from.
 */
#include "game/golems/ObstacleAppearWhenStationary.h"

#include "engine/types/TypeBuilder.h"

using namespace engine;

void ObstacleAppearWhenStationary::Describe(TypeBuilder<ObstacleAppearWhenStationary>& type) {
    type.Field("scaleTime", &ObstacleAppearWhenStationary::scaleTime).AtLeast(0);
    type.Field("stationaryThreshold", &ObstacleAppearWhenStationary::stationaryThreshold).AtLeast(0);
}

void ObstacleAppearWhenStationary::OnStart() {
    lastPosition = GetTransform().Position();
    // The full size must be read before the next line sets the scale to zero, or there would be
    // nothing to grow back to.
    targetScale = GetTransform().LocalScale();
    GetTransform().SetLocalScale(Vector3::Zero);
}

void ObstacleAppearWhenStationary::OnFrame() {
    const Vector3 position = GetTransform().Position();
    const bool isStationary = Distance(lastPosition, position) * Time::Delta() < stationaryThreshold;
    // The countdown restarts only on the first still frame after movement.
    if (isStationary && !stationaryLast) scaleCountdown = scaleTime;
    if (isStationary) scaleCountdown -= Time::Delta();

    // With a scaleTime of 1 and 0.25 left on the countdown, growth is 0.75.
    const float growth = isStationary ? 1 - Math::InverseLerp(0, scaleTime, scaleCountdown) : 0;
    GetTransform().SetLocalScale(targetScale * growth);
    stationaryLast = isStationary;
    lastPosition = position;
}
