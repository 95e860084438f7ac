/*
 * Adds the virtual camera component to the type registry it is given.
 */
#include "engine/camera/RegisterTypes.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/types/TypeRegistry.h"

namespace engine {

void RegisterVirtualCameraTypes(TypeRegistry& registry) { registry.Add<VirtualCamera>(); }

}  // namespace engine
