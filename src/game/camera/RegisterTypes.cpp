/*
 * Hands the six camera types to the registry in one call, pulling in the headers that define them.
 */
#include "game/camera/RegisterTypes.h"

#include "engine/types/TypeRegistry.h"
#include "game/camera/CamZoom.h"
#include "game/camera/CameraLookAhead.h"
#include "game/camera/CameraTools.h"

void RegisterCameraTypes(engine::TypeRegistry& registry) {
    registry.Add<CamZoom, ZoomZone, Refactor::CameraLookAhead, MoveCameraWithStick, SetCameraShake, CameraSubject>();
}
